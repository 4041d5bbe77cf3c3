/*
 * Asks for a period, and in the per-customer window for a customer name, then prints what was sold
 * through BuildSoldArticles. The byCustomer flag given to the constructor decides whether the name
 * field is built. Without it, text1 and Label1 stay null, and every use of text1 is guarded by
 * that flag. The name is checked when the field is left and again when OK is clicked, both times
 * through findCustomer.
 */
#include "warehouse/reports/SoldArticlesWindow.h"

#include "accounts/Accounts.h"
#include "accounts/NameCompletionField.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/StatusHint.h"
#include "shared/Table.h"
#include "shared/print/ReportPrinter.h"
#include "warehouse/reports/ArticleReportWindows.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace wreports;

SoldArticlesWindow::SoldArticlesWindow(const char* name, const QString& caption, bool byCustomer, QWidget* parent)
    : windows::Form({.name = name, .title = caption, .twipsSize = {6960, 2760},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .editMenu = true},
                    parent),
      byCustomer_(byCustomer) {
    // FieldChecks runs each field's check on leaving it; Cancel is exempt, so it can close the
    // window while a field is wrong.
    checks_ = new FieldChecks(this);
    if (byCustomer) {
        Label1 = add<QLabel>("Label1", QStringLiteral("Cliente:"), {240, 300, 1200, 255});
        text1 = add<QLineEdit>("text1", {1440, 240, 4560, 315});
        new NameCompletionField(text1, {QStringLiteral("c")}, QStringLiteral("ricerca2"));
        checks_->add(text1, [this] {
            SetStatusHint(QString());
            QString code, name;
            // An empty name passes here; OK refuses it later.
            return text1->text().isEmpty() || findCustomer(code, name);
        });
    }
    Label2 = add<QLabel>("Label2", QStringLiteral("Dalla data:"), {240, 780, 1200, 255});
    text2 = add<DateField>("text2", {1440, 720, 1440, 315});
    Label3 = add<QLabel>("Label3", QStringLiteral("Alla data:"), {3480, 780, 1080, 255});
    text3 = add<DateField>("text3", {4560, 720, 1440, 315});
    Check1 = add<QCheckBox>("Check1", QStringLiteral("Anteprima"), {1440, 1260, 2400, 285});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {2040, 1920, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {3600, 1920, 1320, 405});
    checks_->exempt(Command2);
    text2->installEventFilter(this);
    text3->installEventFilter(this);
    connect(command1, &QPushButton::clicked, this, [this] { PrintSoldArticles(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

bool SoldArticlesWindow::eventFilter(QObject* watched, QEvent* event) {
    // Entering either date field offers the year mask; the event still goes on to the base filter.
    if ((watched == text2 || watched == text3) && EntersField(event)) OfferYearMask(static_cast<DateField*>(watched));
    return windows::Form::eventFilter(watched, event);
}

bool SoldArticlesWindow::findCustomer(QString& code, QString& name) {
    Table<AccountRecord> pc("pc");
    AccountRecord a;
    // Any failure beeps and returns false: a failed open, a failed lookup, or an account that is
    // not a customer ("c").
    if (pc.open() != vmx::Ok || accounts::FindAccountByName(pc.handle(), text1->text(), a, &code) != vmx::Ok ||
        a.accountKind != QLatin1String("c")) {
        Beep();
        return false;
    }
    name = a.accountName;
    return true;
}

void SoldArticlesWindow::PrintSoldArticles() {
    if (!checks_->leaveForSave()) return;
    if (byCustomer_ && text1->text().isEmpty()) {
        Beep();
        return;
    }
    // When TakePeriod returns false the run ends before anything is built.
    if (!TakePeriod(text2, text3)) return;
    SoldArticlesOptions o;
    o.fromText = text2->dateText();
    o.toText = text3->dateText();
    // The keys come from the shown text, so the heading and the walk use the same dates.
    o.fromKey = DateToKey(o.fromText);
    o.toKey = DateToKey(o.toText);
    // The customer is found again by name at every run: its code is the
    // run's own.
    if (byCustomer_) {
        if (!findCustomer(o.customerCode, o.customerName)) return;
        o.byCustomer = true;
    }
    print::PrintComposedPages(BuildSoldArticles(o, CurrentReportContext()), Check1->isChecked(), windowTitle());
    (byCustomer_ ? static_cast<QWidget*>(text1) : static_cast<QWidget*>(text2))->setFocus();
}
