// APRIAZ: registers a new company and creates its archives for its first
// fiscal year ("Apertura archivi nuova azienda").
#include "company/APRIAZ.h"

#include "shared/EntryFields.h"
#include "company/NewCompany.h"
#include "shared/Messages.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>

APRIAZ::APRIAZ(QWidget* parent)
    : windows::Dialog({.name = "APRIAZ", .title = QStringLiteral("Apertura archivi nuova azienda"), .twipsSize = {6600, 3360},
                       .placement = windows::Placement::Screen, .editMenu = true},
                      parent) {
    const company::FieldColumn column{1740, 2040};
    addCompanyRows(this, column, 4320);
    Label5 = column.addLabel(this, "Label5", QStringLiteral("Anno contabile:"), 1920);
    text5 = column.addEntry(this, "text5", 4, 1920, 720);
    text5->setText(QString::number(QDate::currentDate().year()));
    text5->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), text5));
    text5->installEventFilter(this);

    addButtons(this, 3480, 2580);

    connect(command1, &QPushButton::clicked, this, [this] { CreateCompany(); });
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });
    // The year left for the button that closes the window is checked only
    // if that button does not act.
    HoldLeavesFor(Command2);
}

void APRIAZ::CreateCompany() {
    company::NewCompanyInput in{text1->text(), text2->text(), text3->text(), text4->text(), text5->text()};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const company::NewCompanyOutcome out = company::CreateCompany(in);
    QApplication::restoreOverrideCursor();
    switch (out) {
    case company::NewCompanyOutcome::Created: accept(); return;
    case company::NewCompanyOutcome::YearMissing:
    case company::NewCompanyOutcome::YearOutOfRange: PutCursorBack(text5); return;
    case company::NewCompanyOutcome::NameMissing: PutCursorBack(text1); return;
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
        // Left by the operator or the program moving on: a message, the edit
        // menu or the cursor put back elsewhere is not leaving the year.
        if (FocusIs(watched, event, kOwnMoves) && !company::NewCompanyYearAcceptable(text5->text())) {
            checkingYear_ = true;
            Beep();
            QTimer::singleShot(0, this, [this] {
                PutCursorBack(text5);
                checkingYear_ = false;
            });
        }
    }
    return QDialog::eventFilter(watched, event);
}

TAVRO_REGISTER_WINDOW(APRIAZ)
