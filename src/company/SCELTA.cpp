// SCELTA: the choice of the company and fiscal year to work on ("Scelte iniziali").
#include "company/SCELTA.h"

#include "company/CompanyChoice.h"
#include "company/CompanyRegister.h"
#include "company/CompanyStatus.h"
#include "company/WindowPlacement.h"
#include "shared/Twips.h"
#include "shared/Passwords.h"
#include "shared/WindowRegistry.h"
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
QComboBox* makeList(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->completer()->setCompletionMode(QCompleter::InlineCompletion);
    c->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    c->setFont(QFont(QStringLiteral("Courier New"), 10));
    UseEditPopupMenu(c);
    return c;
}
}  // namespace

SCELTA::SCELTA(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SCELTA"));
    setWindowTitle(QStringLiteral("Scelte iniziali"));
    setFixedSize(twips(5400), twips(2520));
    windows::applyWindowBackground(this);

    Label1 = new QLabel(QStringLiteral("Azienda"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twips(240), twips(180), twips(4920), twips(255));
    Combo1 = makeList(this, "Combo1");
    Combo1->setGeometry(twips(240), twips(450), twips(4920), twips(345));

    Label2 = new QLabel(QStringLiteral("Anno di lavoro"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twips(240), twips(960), twips(2000), twips(255));
    Combo2 = makeList(this, "Combo2");
    Combo2->setGeometry(twips(240), twips(1230), twips(1335), twips(345));
    Combo2->lineEdit()->setMaxLength(4);

    command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    command1->setGeometry(twips(3840), twips(1860), twips(1320), twips(405));
    command1->setDefault(true);

    Command2 = new QPushButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twips(240), twips(1860), twips(1320), twips(405));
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

void SCELTA::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    company::CentreOnScreen(this);
}

TAVRO_REGISTER_WINDOW(SCELTA, Modal)
