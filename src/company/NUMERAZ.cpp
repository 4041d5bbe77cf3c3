// NUMERAZ: prints a run of numbered sheets with up to four heading lines
// ("Intestazione e numerazione fogli").
#include "company/NUMERAZ.h"

#include "company/WindowPlacement.h"
#include "shared/Messages.h"
#include "shared/PlainLineFields.h"
#include "shared/State.h"
#include "shared/Twips.h"
#include "shared/WindowRegistry.h"
#include "shared/WindowRoutines.h"
#include "shared/print/PrintDocument.h"
#include "shared/print/ReportPrinter.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

QLineEdit* makeField(QWidget* parent, const char* name, int left, int top, int width) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(QLatin1String(name));
    t->setFont(QFont(QStringLiteral("Courier New"), 10));
    t->setGeometry(twips(left), twips(top), twips(width), twips(315));
    UseEditPopupMenu(t);
    return t;
}

QLineEdit* makeText(QWidget* parent, const char* name, int top) {
    QLineEdit* t = makeField(parent, name, 1200, top, 4920);
    t->setMaxLength(40);
    UsePlainLineEntry(t);
    return t;
}

QLineEdit* makeNumber(QWidget* parent, const char* name, int top, int digits) {
    QLineEdit* t = makeField(parent, name, 5220, top, 900);
    t->setAlignment(Qt::AlignRight);
    t->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), t));
    return t;
}

void makeLabel(QWidget* parent, const QString& caption, int left, int top, int width) {
    auto* l = new QLabel(caption, parent);
    l->setGeometry(twips(left), twips(top + 30), twips(width), twips(255));
}

}  // namespace

NUMERAZ::NUMERAZ(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NUMERAZ"));
    setWindowTitle(QStringLiteral("Intestazione e numerazione fogli"));
    setFixedSize(twips(6480), twips(4620));
    setAttribute(Qt::WA_DeleteOnClose);
    windows::applyWindowBackground(this);
    // In the main window's area: centred across, an eighth of the free height down.
    if (QMdiArea* area = windows::mdiArea()) {
        const QSize free = area->viewport()->size() - size();
        move(qMax(0, free.width() / 2), qMax(0, free.height() / 8));
    }

    makeLabel(this, QStringLiteral("1° riga"), 240, 240, 900);
    text1 = makeText(this, "text1", 240);
    makeLabel(this, QStringLiteral("2° riga"), 240, 615, 900);
    text2 = makeText(this, "text2", 615);
    makeLabel(this, QStringLiteral("3° riga"), 240, 990, 900);
    text3 = makeText(this, "text3", 990);
    makeLabel(this, QStringLiteral("4° riga"), 240, 1365, 900);
    text4 = makeText(this, "text4", 1365);

    makeLabel(this, QStringLiteral("Numero iniziale:"), 240, 1860, 4860);
    text10 = makeNumber(this, "text10", 1860, 7);
    makeLabel(this, QStringLiteral("Numero finale:"), 240, 2235, 4860);
    text11 = makeNumber(this, "text11", 2235, 7);
    makeLabel(this, QStringLiteral("Stampa numerazione alla colonna numero:"), 240, 2610, 4860);
    text20 = makeNumber(this, "text20", 2610, 3);
    makeLabel(this, QStringLiteral("Salto righe prima della stampa della 1° riga:"), 240, 2985, 4860);
    text21 = makeNumber(this, "text21", 2985, 2);

    Check1 = new QCheckBox(QStringLiteral("Stampa: ") + G.FiscalYear + QStringLiteral("/numero"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(twips(240), twips(3420), twips(4860), twips(285));

    command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    command1->setGeometry(twips(3300), twips(3960), twips(1320), twips(405));
    Command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twips(4800), twips(3960), twips(1320), twips(405));

    connect(command1, &QPushButton::clicked, this, [this] { PrintNumberedSheets(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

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
    if (check != company::SheetsCheck::Ok) {
        Beep();
        ShowMessage(company::SheetsCheckMessage(check), MsgExclamation, QString());
        return;
    }
    // Straight to the printer: the sheets are never previewed.
    print::ReportPrinter printer(false);
    printer.begin();
    print::PrintDocument& doc = printer.document();
    doc.setDocName(windowTitle());
    const qint64 last = company::LastSheet(e);
    for (qint64 n = company::FirstSheet(e); n <= last; ++n) {
        // The sheet's own lines, as typed: no line count breaks a sheet.
        for (const QString& line : company::NumberedSheetLines(e, n, G.FiscalYear)) doc.printLine(line);
        if (n < last) printer.newPage();
    }
    printer.finish();
}

void NUMERAZ::closeWindow() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->close();
        return;
    }
    close();
}

void NUMERAZ::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!windows::mdiArea() && isWindow()) company::CentreOnScreen(this, true);
}

TAVRO_REGISTER_WINDOW(NUMERAZ, Modeless)
