// RPC: adds a summary account or an account under a summary account
// ("Registrazione piano dei conti").
#include "accounts/RPC.h"

#include "accounts/AccountEntry.h"
#include "shared/PlainLineFields.h"
#include "shared/State.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

// Starts in "Conto" mode, with the summary accounts of G.pc.handle listed to choose from.
RPC::RPC(QWidget* parent)
    : windows::Form({.name = "RPC", .title = QStringLiteral("Registrazione piano dei conti"), .twipsSize = {6000, 4440},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .editMenu = true},
                    parent) {
    const QFont courier(QStringLiteral("Courier New"), 10);
    Label1 = add<QLabel>("Label1", QStringLiteral("Descrizione:"), {240, 270, 1200, 255});
    text1 = add<QLineEdit>("text1", {1440, 240, 4320, 315});
    text1->setMaxLength(30);
    text1->setFont(courier);
    UsePlainLineEntry(text1);

    Option1 = add<QRadioButton>("Option1", QStringLiteral("Mastro (riepilogo conti)"), {240, 720, 2880, 285});
    Option2 = add<QRadioButton>("Option2", QStringLiteral("Conto"), {3360, 720, 1800, 285});

    // frame2 and Label7 share the same top, and chooseSummary/chooseAccount show only one of them
    // at a time.
    frame2 = add<QFrame>("frame2", {240, 1140, 5520, 465});
    frame2->setFrameShape(QFrame::StyledPanel);
    Option5 = windows::Make<QRadioButton>(frame2, "Option5", QStringLiteral("Costi"), {120, 90, 1800, 285});
    Option6 = windows::Make<QRadioButton>(frame2, "Option6", QStringLiteral("Ricavi"), {2280, 90, 1800, 285});
    // The group keeps "Costi" and "Ricavi" mutually exclusive inside the frame.
    natures_ = new QButtonGroup(this);
    natures_->addButton(Option5);
    natures_->addButton(Option6);

    Label7 = add<QLabel>("Label7", QStringLiteral("Mastro (conto di riepilogo) associato"), {240, 1140, 5520, 255});
    List1 = add<QListWidget>("List1", {240, 1440, 5520, 2100});
    List1->setFont(courier);

    command1 = add<QPushButton>("command1", QStringLiteral("&Registra"), {2880, 3780, 1320, 405});
    Command3 = add<QPushButton>("Command3", QStringLiteral("&Annulla"), {4440, 3780, 1320, 405});

    connect(Option1, &QRadioButton::clicked, this, [this] { chooseSummary(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { chooseAccount(); });
    connect(command1, &QPushButton::clicked, this, [this] { AddAccount(); });
    connect(Command3, &QPushButton::clicked, this, [this] { closeWindow(); });

    // setChecked does not emit clicked, so chooseAccount() is called directly to set up the
    // "Conto" layout.
    Option2->setChecked(true);
    chooseAccount();
    List1->addItems(accounts::SummaryAccountNames(G.pc.handle));
}

// A new summary account defaults to "Costi".
void RPC::chooseSummary() {
    frame2->show();
    Option5->setChecked(true);
    Label7->hide();
    List1->hide();
    text1->clear();
}

void RPC::chooseAccount() {
    frame2->hide();
    // Neither nature stays chosen for the next summary account.
    natures_->setExclusive(false);
    Option5->setChecked(false);
    Option6->setChecked(false);
    // An exclusive group will not let its checked button be unchecked, so exclusivity is switched
    // off around the clearing and restored afterwards.
    natures_->setExclusive(true);
    Label7->show();
    List1->show();
    text1->clear();
}

// In "Conto" mode both natures are unchecked, so revenues is false. summaryName stays empty when
// no summary account is selected; AddChartAccount judges both cases.
void RPC::AddAccount() {
    accounts::NewChartAccount in;
    in.name = text1->text();
    in.summary = Option1->isChecked();
    in.revenues = Option6->isChecked();
    const QList<QListWidgetItem*> chosen = List1->selectedItems();
    if (!chosen.isEmpty()) in.summaryName = chosen.first()->text();
    QString code, stored;
    // On any outcome other than Added, the typed name and the choices stay as they are.
    if (accounts::AddChartAccount(in, code, stored) != accounts::AddOutcome::Added) return;
    // The new summary account is appended under its stored name, so it can be chosen at once for
    // the next account.
    if (in.summary) List1->addItem(stored);
    text1->clear();
    text1->setFocus();
}

TAVRO_REGISTER_WINDOW(RPC)
