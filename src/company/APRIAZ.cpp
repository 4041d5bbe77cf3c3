// APRIAZ: registers a new company and creates its archives for its first
// fiscal year ("Apertura archivi nuova azienda").
#include "company/APRIAZ.h"

#include "company/NewCompany.h"
#include "company/WindowPlacement.h"
#include "shared/Messages.h"
#include "shared/Twips.h"
#include "shared/WindowRegistry.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace {
QLineEdit* makeField(QWidget* parent, const char* name, int maxLength, int top, int width) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(QLatin1String(name));
    t->setMaxLength(maxLength);
    t->setFont(QFont(QStringLiteral("Courier New"), 10));
    t->setGeometry(twips(2040), twips(top), twips(width), twips(315));
    return t;
}
QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, int top) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(twips(240), twips(top + 30), twips(1740), twips(255));
    return l;
}
}  // namespace

APRIAZ::APRIAZ(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("APRIAZ"));
    setWindowTitle(QStringLiteral("Apertura archivi nuova azienda"));
    setFixedSize(twips(6600), twips(3360));
    windows::applyWindowBackground(this);

    Label1 = makeLabel(this, "Label1", QStringLiteral("Ragione sociale:"), 240);
    text1 = makeField(this, "text1", 40, 240, 4320);
    Label2 = makeLabel(this, "Label2", QStringLiteral("Indirizzo:"), 660);
    text2 = makeField(this, "text2", 40, 660, 4320);
    Label3 = makeLabel(this, "Label3", QStringLiteral("Città:"), 1080);
    text3 = makeField(this, "text3", 40, 1080, 4320);
    Label4 = makeLabel(this, "Label4", QStringLiteral("Partita iva:"), 1500);
    text4 = makeField(this, "text4", 16, 1500, 2040);
    Label5 = makeLabel(this, "Label5", QStringLiteral("Anno contabile:"), 1920);
    text5 = makeField(this, "text5", 4, 1920, 720);
    text5->setText(QString::number(QDate::currentDate().year()));
    text5->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), text5));
    text5->installEventFilter(this);

    command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    command1->setGeometry(twips(3480), twips(2580), twips(1320), twips(405));
    Command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twips(4980), twips(2580), twips(1320), twips(405));

    connect(command1, &QPushButton::clicked, this, [this] { CreateCompany(); });
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });
}

void APRIAZ::CreateCompany() {
    company::NewCompanyInput in{text1->text(), text2->text(), text3->text(), text4->text(), text5->text()};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const company::NewCompanyOutcome out = company::CreateCompany(in);
    QApplication::restoreOverrideCursor();
    switch (out) {
    case company::NewCompanyOutcome::Created: accept(); return;
    case company::NewCompanyOutcome::YearMissing:
    case company::NewCompanyOutcome::YearOutOfRange: text5->setFocus(); return;
    case company::NewCompanyOutcome::NameMissing: text1->setFocus(); return;
    default: return;  // the fields keep what was typed
    }
}

bool APRIAZ::eventFilter(QObject* watched, QEvent* event) {
    if (watched != text5) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        // Only digits reach the year; editing and moving keys pass.
        if (t.size() == 1 && t.at(0).isPrint() && !(t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9'))) {
            Beep();
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut && !checkingYear_) {
        auto* fe = static_cast<QFocusEvent*>(event);
        if (fe->reason() != Qt::ActiveWindowFocusReason && fe->reason() != Qt::PopupFocusReason &&
            QApplication::focusWidget() != Command2 && !company::NewCompanyYearAcceptable(text5->text())) {
            checkingYear_ = true;
            Beep();
            QTimer::singleShot(0, this, [this] {
                text5->setFocus(Qt::OtherFocusReason);
                checkingYear_ = false;
            });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void APRIAZ::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    company::CentreOnScreen(this);
}

TAVRO_REGISTER_WINDOW(APRIAZ, Modal)
