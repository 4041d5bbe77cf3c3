// SCELTA: the choice of the company and fiscal year to work on ("Scelte iniziali").
#include "company/SCELTA.h"

#include "company/CompanyChoice.h"
#include "company/CompanyRegister.h"
#include "company/CompanyStatus.h"
#include "shared/Passwords.h"
#include "shared/WindowRoutines.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QComboBox* makeList(QWidget* parent, const char* name, const windows::TwipsRect& rect) {
    auto* c = windows::Make<QComboBox>(parent, name, rect);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->completer()->setCompletionMode(QCompleter::InlineCompletion);
    c->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    c->setFont(QFont(QStringLiteral("Courier New"), 10));
    UseEditPopupMenu(c);
    return c;
}
}  // namespace

SCELTA::SCELTA(QWidget* parent)
    : windows::Dialog({.name = "SCELTA", .title = QStringLiteral("Scelte iniziali"), .twipsSize = {5400, 2520},
              .placement = windows::Placement::Screen},
             parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral("Azienda"), {240, 180, 4920, 255});
    Combo1 = makeList(this, "Combo1", {240, 450, 4920, 345});
    Label2 = add<QLabel>("Label2", QStringLiteral("Anno di lavoro"), {240, 960, 2000, 255});
    Combo2 = makeList(this, "Combo2", {240, 1230, 1335, 345});
    Combo2->lineEdit()->setMaxLength(4);
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {3840, 1860, 1320, 405});
    command1->setDefault(true);
    Command2 = add<QPushButton>("Command2", {240, 1860, 1320, 405});
    Command2->hide();

    connect(Combo1, &QComboBox::activated, this, [this](int) { ListCompanyYears(); });
    connect(command1, &QPushButton::clicked, this, [this] { OpenCompanyYear(); });
    connect(Command2, &QPushButton::clicked, this, [this] {
        company::RebuildCompanyRegister();
        closingByProgram_ = true;
        accept();
    });

    LoadCompanyChoice();
}

void SCELTA::LoadCompanyChoice() {
    Combo1->addItems(company::CompanyNames());
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    const QString last = company::LastCompanyUsed();
    if (last.isEmpty()) return;
    for (int i = 0; i < Combo1->count(); ++i)
        if (Combo1->itemText(i) == last) {
            Combo1->setCurrentIndex(i);
            ListCompanyYears();
            break;
        }
}

void SCELTA::ListCompanyYears() {
    const QString name = Combo1->currentText();
    if (name.isEmpty()) return;
    Combo2->clear();
    const QStringList years = company::ListCompanyYears(name);
    Combo2->addItems(years);
    const int pick = company::DefaultYearIndex(years, QDate::currentDate().year());
    Combo2->setCurrentIndex(pick);
    if (pick < 0) Combo2->setEditText(QString());
}

void SCELTA::OpenCompanyYear() {
    company::ChoiceWindows around;
    // The window ends the program on the sixth wrong try; where that end is
    // taken over, only a password actually typed right opens the company.
    around.askPassword = [] {
        SetCompanyPasswordAccepted(false);
        return windows::open(QStringLiteral("PASS")) != nullptr && CompanyPasswordAccepted();
    };
    around.showInformation = [] {
        if (windows::isRegistered(QStringLiteral("INFO5"))) windows::open(QStringLiteral("INFO5"));
    };
    if (company::OpenCompanyYear(Combo1->currentText(), Combo2->currentText(), around) != company::ChoiceOutcome::Opened)
        return;
    closingByProgram_ = true;
    accept();
}

void SCELTA::closeEvent(QCloseEvent* e) {
    // The window has no cancel: closing it from its close box leaves the
    // program at once, at the start and from the menu alike.
    if (!closingByProgram_ && e->spontaneous()) {
        e->accept();
        company::EndProgramAtOnce();
        return;
    }
    QDialog::closeEvent(e);
}

void SCELTA::keyPressEvent(QKeyEvent* e) {
    // Esc is not a way out of the choice.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

TAVRO_REGISTER_WINDOW(SCELTA)
