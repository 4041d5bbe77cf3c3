// STASCHE: prints the card of one account over a span of registration dates
// ("Scheda contabile").
#include "accounts/STASCHE.h"

#include "accounts/AccountReports.h"
#include "accounts/NameCompletionField.h"
#include "accounts/ReportPagesPrint.h"

#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/RoutineTexts.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

STASCHE::STASCHE(QWidget* parent)
    : windows::Form({.name = "STASCHE", .title = QStringLiteral("Scheda contabile"), .twipsSize = {6120, 2820},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .editMenu = true},
                    parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral("Conto"), {240, 300, 1200, 255});
    text1 = add<QLineEdit>("text1", {1440, 240, 4320, 315});
    text1->setMaxLength(30);
    Label2 = add<QLabel>("Label2", QStringLiteral("Dalla data:"), {240, 780, 1200, 255});
    text2 = add<DateField>("text2", {1440, 720, 1440, 315});
    Label3 = add<QLabel>("Label3", QStringLiteral("Alla data:"), {3120, 780, 1080, 255});
    text3 = add<DateField>("text3", {4320, 720, 1440, 315});
    Check1 = add<QCheckBox>("Check1", QStringLiteral("Anteprima di stampa"), {240, 1320, 2640, 300});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {2940, 2040, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {4440, 2040, 1320, 405});
    text2->setDateText(QStringLiteral("01/01/") + G.FiscalYear);
    text3->setDateText(G.TodayText);

    // Leaving the name: an account ("cc") of exactly that name, or a beep and
    // the focus back, without a message.
    checks_ = new FieldChecks(this);
    checks_->exempt(Command2);
    checks_->add(text1, [this] {
        ClearStatusHint();
        if (text1->text().isEmpty()) return true;
        QString code;
        if (accounts::FindCardAccount(text1->text(), code)) return true;
        Beep();
        return false;
    });
    // Completion of the names of accounts ("cc"), F5 for their list and the
    // hint, as every account-name field has them.
    new NameCompletionField(text1, accounts::KindFilter{QStringLiteral("cc")}, QStringLiteral("ricerca5"));

    connect(command1, &QPushButton::clicked, this, [this] { PrintAccountCard(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

void STASCHE::PrintAccountCard() {
    // A name just typed that names no account has beeped: no second beep.
    if (!checks_->leaveForSave()) return;
    if (text1->text().isEmpty()) return;
    QString code, name;
    if (!accounts::FindCardAccount(text1->text(), code, &name)) {
        Beep();
        PutCursorBack(text1);
        return;
    }
    QString first = text2->dateText(), last = text3->dateText();
    switch (accounts::CheckDateSpan(first, last)) {
    case accounts::SpanCheck::BadFirst: PutCursorBack(text2); return;
    case accounts::SpanCheck::BadLast:
    case accounts::SpanCheck::Reversed: PutCursorBack(text3); return;
    case accounts::SpanCheck::Ok: break;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const accounts::ReportPages pages = accounts::ComposeAccountCard(
        name, accounts::CollectAccountCard(code, DateToKey(first), DateToKey(last)), accounts::CurrentReportContext());
    QApplication::restoreOverrideCursor();
    accounts::PrintReportPages(pages, Check1->isChecked(), windowTitle());
    text1->setFocus();
}

TAVRO_REGISTER_WINDOW(STASCHE)
