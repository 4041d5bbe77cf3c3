// NUMERAZ: prints a run of numbered sheets with up to four heading lines
// ("Intestazione e numerazione fogli").
#include "company/NUMERAZ.h"

#include "shared/Messages.h"
#include "shared/PlainLineFields.h"
#include "shared/State.h"
#include "shared/print/PrintDocument.h"
#include "shared/print/ReportPrinter.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// Every entry is 315 twips high in fixed-pitch Courier New 10, so each typed character takes one
// column, as the print-column count assumes.
QLineEdit* makeField(QWidget* parent, const char* name, int left, int top, int width) {
    auto* t = windows::Make<QLineEdit>(parent, name, {left, top, width, 315});
    t->setFont(QFont(QStringLiteral("Courier New"), 10));
    return t;
}

// Heading lines take at most 40 characters and run from 1200 to 6120 twips.
QLineEdit* makeText(QWidget* parent, const char* name, int top) {
    QLineEdit* t = makeField(parent, name, 1200, top, 4920);
    t->setMaxLength(40);
    UsePlainLineEntry(t);
    return t;
}

// Number entries are right-aligned at 5220 and accept only up to `digits` decimal digits: with
// digits 3 the pattern is [0-9]{0,3}, so 120 passes and 1200 is refused. An empty entry is still
// allowed here; the checks catch a zero value.
QLineEdit* makeNumber(QWidget* parent, const char* name, int top, int digits) {
    QLineEdit* t = makeField(parent, name, 5220, top, 900);
    t->setAlignment(Qt::AlignRight);
    t->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), t));
    return t;
}

// A caption sits 30 twips below its entry's top, so its 255-high text sits inside the 315-high
// row. Captions get no object name.
void makeLabel(QWidget* parent, const QString& caption, int left, int top, int width) {
    windows::Make<QLabel>(parent, nullptr, caption, {left, top + 30, width, 255});
}

}  // namespace

NUMERAZ::NUMERAZ(QWidget* parent)
    : windows::Form({.name = "NUMERAZ", .title = QStringLiteral("Intestazione e numerazione fogli"),
                     .twipsSize = {6480, 4620}, .placement = windows::Placement::Area, .unloadOnClose = true, .editMenu = true},
                    parent) {
    // The four heading rows are 375 twips apart: 240, 615, 990 and 1365.
    makeLabel(this, QStringLiteral("1° riga"), 240, 240, 900);
    text1 = makeText(this, "text1", 240);
    makeLabel(this, QStringLiteral("2° riga"), 240, 615, 900);
    text2 = makeText(this, "text2", 615);
    makeLabel(this, QStringLiteral("3° riga"), 240, 990, 900);
    text3 = makeText(this, "text3", 990);
    makeLabel(this, QStringLiteral("4° riga"), 240, 1365, 900);
    text4 = makeText(this, "text4", 1365);

    // The number rows continue 375 apart from 1860. The digit limits are 7 for the sheet numbers,
    // 3 for the column and 2 for the skipped lines.
    makeLabel(this, QStringLiteral("Numero iniziale:"), 240, 1860, 4860);
    text10 = makeNumber(this, "text10", 1860, 7);
    makeLabel(this, QStringLiteral("Numero finale:"), 240, 2235, 4860);
    text11 = makeNumber(this, "text11", 2235, 7);
    makeLabel(this, QStringLiteral("Stampa numerazione alla colonna numero:"), 240, 2610, 4860);
    text20 = makeNumber(this, "text20", 2610, 3);
    makeLabel(this, QStringLiteral("Salto righe prima della stampa della 1° riga:"), 240, 2985, 4860);
    text21 = makeNumber(this, "text21", 2985, 2);

    // The caption shows the fiscal year read when the form is built, while the printed sheets read
    // G.FiscalYear at print time.
    Check1 = add<QCheckBox>("Check1", QStringLiteral("Stampa: ") + G.FiscalYear + QStringLiteral("/numero"),
                            {240, 3420, 4860, 285});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {3300, 3960, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {4800, 3960, 1320, 405});

    connect(command1, &QPushButton::clicked, this, [this] { PrintNumberedSheets(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

// Gathers the raw texts without trimming or converting; all parsing happens in the company sheet
// functions.
company::NumberedSheetsEntries NUMERAZ::entries() const {
    company::NumberedSheetsEntries e;
    e.line1 = text1->text();
    e.line2 = text2->text();
    e.line3 = text3->text();
    e.line4 = text4->text();
    e.initial = text10->text();
    e.final = text11->text();
    e.column = text20->text();
    e.skip = text21->text();
    e.withYear = Check1->isChecked();
    return e;
}

void NUMERAZ::PrintNumberedSheets() {
    const company::NumberedSheetsEntries e = entries();
    const company::SheetsCheck check = company::CheckNumberedSheets(e);
    // A failed check stops before the printer is touched, with a beep and that check's message.
    if (check != company::SheetsCheck::Ok) {
        Beep();
        ShowMessage(company::SheetsCheckMessage(check), MsgExclamation, QString());
        return;
    }
    // Straight to the printer: the sheets are never previewed.
    print::ReportPrinter printer(false);
    // The calls run in order: begin, naming the document after the window title, the page loop,
    // then finish.
    printer.begin();
    print::PrintDocument& doc = printer.document();
    doc.setDocName(windowTitle());
    // For example, initial 5 and final 7 print sheets 5, 6 and 7, with a new page before 6 and
    // before 7 and none after the last.
    const qint64 last = company::LastSheet(e);
    for (qint64 n = company::FirstSheet(e); n <= last; ++n) {
        // The sheet's own lines, as typed: no line count breaks a sheet.
        for (const QString& line : company::NumberedSheetLines(e, n, G.FiscalYear)) doc.printLine(line);
        if (n < last) printer.newPage();
    }
    printer.finish();
}

TAVRO_REGISTER_WINDOW(NUMERAZ)
