/*
 * Lays out a period-statistic window in one of two forms chosen by kind.byParty: a customer or
 * supplier name field with completion, or an article code field with its description label. Either
 * form is followed by the two dates, the preview box and OK/Annulla. Field checks run as the focus
 * leaves text1. PrintStatistic runs them again, then uses subject() to turn the field into the
 * code the movements carry and the report title, and builds and prints the report. customers()
 * selects the wording, the account kind and the name search.
 */
#include "warehouse/reports/PeriodStatisticWindow.h"

#include "accounts/Accounts.h"
#include "accounts/NameCompletionField.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/StatusHint.h"
#include "shared/Table.h"
#include "shared/print/ReportPrinter.h"
#include "warehouse/ArticleCodeField.h"
#include "warehouse/Articles.h"
#include "warehouse/reports/ArticleReportWindows.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace wreports;

PeriodStatisticWindow::PeriodStatisticWindow(const char* name, const QString& caption, const StatisticKind& kind,
                                             QWidget* parent)
    : windows::Form({.name = name, .title = caption, .twipsSize = {6960, 2760},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .editMenu = true},
                    parent),
      kind_(kind) {
    // kind_ is stored as a reference, so the StatisticKind passed in must outlive the window.
    checks_ = new FieldChecks(this);
    if (kind.byParty) {
        Label1 = add<QLabel>("Label1", customers() ? QStringLiteral("Cliente:") : QStringLiteral("Fornitore:"),
                             {240, 300, 1200, 255});
        text1 = add<QLineEdit>("text1", {1440, 240, 4560, 315});
        new NameCompletionField(text1, {customers() ? QStringLiteral("c") : QStringLiteral("f")},
                                customers() ? QStringLiteral("ricerca2") : QStringLiteral("ricerca3"));
        checks_->add(text1, [this] { return checkPartyName(); });
    } else {
        Label1 = add<QLabel>("Label1", QStringLiteral("Codice:"), {240, 300, 1200, 255});
        auto* code = add<ArticleCodeField>("text1", {1440, 240, 1920, 315});
        code->setAdvancedLookup(true);
        code->setLeaveCheck([this] { return checkArticle(); }, checks_);
        text1 = code;
        // Label4 exists only in the article form; in the party form it stays nullptr, which
        // eventFilter checks before clearing it.
        Label4 = add<QLabel>("Label4", {3480, 300, 3240, 255});
        Label4->setTextFormat(Qt::PlainText);
    }
    Label2 = add<QLabel>("Label2", QStringLiteral("Dalla data:"), {240, 780, 1200, 255});
    text2 = add<DateField>("text2", {1440, 720, 1440, 315});
    Label3 = add<QLabel>("Label3", QStringLiteral("Alla data:"), {3480, 780, 1080, 255});
    text3 = add<DateField>("text3", {4560, 720, 1440, 315});
    Check1 = add<QCheckBox>("Check1", QStringLiteral("Anteprima"), {1440, 1260, 2400, 285});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {2040, 1920, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {3600, 1920, 1320, 405});

    checks_->exempt(Command2);
    // All three fields report focus entry here, so eventFilter can clear the description or offer
    // the year mask.
    for (QWidget* w : {static_cast<QWidget*>(text1), static_cast<QWidget*>(text2), static_cast<QWidget*>(text3)})
        w->installEventFilter(this);
    connect(command1, &QPushButton::clicked, this, [this] { PrintStatistic(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

// Only kind_.added equal to "sc" means customers; any other kind is treated as suppliers.
bool PeriodStatisticWindow::customers() const { return qstrcmp(kind_.added, "sc") == 0; }

bool PeriodStatisticWindow::eventFilter(QObject* watched, QEvent* event) {
    if (EntersField(event)) {
        // Entering the code field clears the old description, and checkArticle fills it again when
        // a code is accepted.
        if (watched == text1 && Label4) Label4->clear();
        if (watched == text2 || watched == text3) OfferYearMask(static_cast<DateField*>(watched));
    }
    return windows::Form::eventFilter(watched, event);
}

bool PeriodStatisticWindow::checkArticle() {
    // An empty code passes the leave check; PrintStatistic is what refuses an empty field.
    if (text1->text().isEmpty()) return true;
    ArticleRecord a;
    if (!warehouse::LoadArticle(text1->text(), a)) return false;  // it beeps
    Label4->setText(a.description);
    return true;
}

bool PeriodStatisticWindow::checkPartyName() {
    SetStatusHint(QString());
    if (text1->text().isEmpty()) return true;
    QString code, title;
    // Resolves the name only to accept or refuse it; the code and title are found again at print
    // time.
    return subject(code, title);
}

bool PeriodStatisticWindow::subject(QString& code, QString& title) {
    if (!kind_.byParty) {
        ArticleRecord a;
        if (!warehouse::LoadArticle(text1->text(), a)) return false;  // it beeps
        code = a.articleCode;
        title = a.articleCode + QLatin1Char(' ') + a.description;
        return true;
    }
    // The party is found again by its name at every run: the code is the
    // run's own, never one another window left behind.
    Table<AccountRecord> pc("pc");
    AccountRecord a;
    // The run is refused if the account table does not open, if no account has the name, or if the
    // account is of the other kind, such as a supplier's name in a customer window.
    if (pc.open() != vmx::Ok || accounts::FindAccountByName(pc.handle(), text1->text(), a, &code) != vmx::Ok ||
        a.accountKind != (customers() ? QLatin1String("c") : QLatin1String("f"))) {
        Beep();
        return false;
    }
    title = a.accountName;
    return true;
}

void PeriodStatisticWindow::PrintStatistic() {
    // The order matters: the leave checks, then a non-empty field, the period, and the subject, so
    // each refusal stops the run before anything is built.
    if (!checks_->leaveForSave()) return;
    if (text1->text().isEmpty()) {
        Beep();
        return;
    }
    if (!TakePeriod(text2, text3)) return;
    QString code, title;
    if (!subject(code, title)) return;
    const Pages pages = BuildPeriodStatistic(kind_, code, title, DateToKey(text2->dateText()),
                                             DateToKey(text3->dateText()), CurrentReportContext());
    print::PrintComposedPages(pages, Check1->isChecked(), windowTitle());
    // The focus goes back to the code or name field, ready for the next run.
    text1->setFocus();
}
