// The spreadsheet window, the routines that fill it and hand it over to the
// outside spreadsheet program.

#include "shared/Foglio.h"

#include "platform/Platform.h"
#include "shared/EntryFields.h"
#include "shared/FOGLIO2.h"
#include "shared/FixedNameFiles.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/fogliod1.h"
#include "shared/fogliod2.h"
#include "shared/fogliod3.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QToolButton>

namespace {

// The registry name used to find, open and unload this window; it must match the name the
// constructor gives the form, or LoadedSpreadsheetWindow never finds it.
const QString WindowName = QStringLiteral("Foglio");

// The window and its dialogs are opened by name: the menu opens the window,
// the cell menu the dialogs.
void registerSpreadsheetWindows() {
    // Each of the five window classes is registered, so the menu and the cell menu can open any of
    // them by name.
    windows::registerWindowClass<Foglio>();
    windows::registerWindowClass<FOGLIO2>();
    windows::registerWindowClass<fogliod1>();
    windows::registerWindowClass<fogliod2>();
    windows::registerWindowClass<fogliod3>();
}

// Runs the registration once during static initialisation; the bool exists only to trigger that
// call and is never read.
[[maybe_unused]] const bool registered = (registerSpreadsheetWindows(), true);

// Registers all five again only when the window's name is not yet known, so repeated calls from
// SpreadsheetWindow register nothing twice.
void ensureRegistered() {
    if (!windows::isRegistered(WindowName)) registerSpreadsheetWindows();
}

// The zoom percentages the combo box offers; the combo's text is turned into a number by toInt, so
// each entry must stay a plain integer.
const char* const ZoomSteps[] = {"25", "50", "60", "70", "80", "90", "100", "150", "200", "300", "400"};

// One tool bar action: key becomes the action's object name and is what runCommand dispatches on;
// groupEnd adds a separator after the action.
struct ToolDef {
    const char* key;
    const char* tip;
    bool groupEnd;
};
const ToolDef Tools[] = {
    {"p1", "Nuovo", false},          {"p2", "Apri", false},
    {"p3", "Salva", false},          {"p4", "Stampa", true},
    {"p5", "Taglia", false},         {"p6", "Copia", false},
    {"p7", "Incolla", true},         {"p8", "Ordina", false},
    {"p9", "Ordina", true},          {"p10", "Font", false},
    {"p11", "Colore sfondo", true},  {"p12", "Allinea a sinistra", false},
    {"p13", "Centra", false},        {"p14", "Allinea a destra", false},
    {"p15", "Centra fra le celle", true}, {"p16", "Griglia", false},
    {"p17", "Bordi", true},          {"p19", "Excel", false},
};

// The colour number the border lines are drawn in.
constexpr long BorderColourNumber = 4;

// The MDI frame around w when w sits in the main window's area; null when w is a top-level window,
// has no parent, or is null.
QMdiSubWindow* frameOf(QWidget* w) { return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr; }

// Brings the window back in its normal size after a hand-over that failed.
void showNormally(Foglio* f) {
    // Inside the area, the frame and the form are both shown again, since the frame may have been
    // minimised and hidden by HideSpreadsheetWindow; a top-level window only needs showNormal.
    if (QMdiSubWindow* sub = frameOf(f)) {
        sub->showNormal();
        f->show();
    } else {
        f->showNormal();
    }
    windows::open(WindowName, windows::Modality::Modeless);
}

void reportWriteFailure(const QString& path, const QString& /*why*/) {
    // The library's own reason is in English: the operator is told which
    // file could not be written, in the program's language.
    const QString text = QStringLiteral("Non è stato possibile scrivere il file\r") + QDir::toNativeSeparators(path);
    ShowMessage(text, MsgStop, QStringLiteral("Errore"));
}

// Starts the outside spreadsheet program of the parameters on `path`, the
// path as one argument and no shell in between.
bool startSpreadsheetProgram(const QString& path) {
    QString program = G.param.rb.excelProgramPath.trimmed();
    // Quotes around the whole path are stripped: `  "prog.exe"  ` is trimmed to `"prog.exe"`,
    // which starts and ends with a quote, so mid(1, size - 2) leaves `prog.exe`.
    if (program.size() >= 2 && program.startsWith(QLatin1Char('"')) && program.endsWith(QLatin1Char('"')))
        program = program.mid(1, program.size() - 2).trimmed();
    // A path that is empty, or only a pair of quotes, reports failure without trying to start
    // anything.
    if (program.isEmpty()) return false;
    return platform::current().startProgram(program, {QDir::toNativeSeparators(path)});
}

}  // namespace

// ---------------------------------------------------------------- the window

Foglio::Foglio(QWidget* parent)
    : windows::Form({.name = "Foglio", .title = QStringLiteral("Foglio elettronico")}, parent) {
    Toolbar1 = add<QToolBar>("Toolbar1");
    Toolbar1->setIconSize(QSize(20, 20));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    // The actions are added in the order of Tools; each lambda captures its own key by value, so
    // every action runs its own command.
    for (const ToolDef& t : Tools) {
        const QString key = QString::fromLatin1(t.key);
        QAction* a = Toolbar1->addAction(sheet::ToolIcon(key), QString());
        a->setObjectName(key);
        a->setToolTip(QString::fromUtf8(t.tip));
        connect(a, &QAction::triggered, this, [this, key] { runCommand(key); });
        if (t.groupEnd) Toolbar1->addSeparator();
    }

    text1 = add<sheet::SheetTextBox>("text1");
    text1->setToolTip(QStringLiteral("Nome del foglio"));
    // The filter lets eventFilter see the box's focus-out and apply the typed name to the sheet.
    text1->installEventFilter(this);

    Combo1 = add<QComboBox>("Combo1");
    for (const char* z : ZoomSteps) Combo1->addItem(QString::fromLatin1(z));

    F1Book1 = add<sheet::SheetView>("F1Book1");

    bordersPanel = add<QFrame>("bordersPanel", {6840, 360, 1695, 1455});
    bordersPanel->setFrameShape(QFrame::Panel);
    bordersPanel->setFrameShadow(QFrame::Raised);
    bordersPanel->setAutoFillBackground(true);
    // The panel is split into four columns and three rows inside a 2-pixel margin: a width of 112
    // gives (112 - 4) / 4 = 27 pixels per button.
    const int cellW = (bordersPanel->width() - 4) / 4, cellH = (bordersPanel->height() - 4) / 3;
    for (int i = 0; i < 12; ++i) {
        auto* b = windows::Make<QToolButton>(bordersPanel, QStringLiteral("bordo(%1)").arg(i));
        b->setIcon(sheet::BorderIcon(i));
        b->setIconSize(QSize(20, 20));
        b->setAutoRaise(true);
        // Button i goes to column i % 4 and row i / 4: button 6 is in column 2 of row 1.
        b->setGeometry(2 + (i % 4) * cellW, 2 + (i / 4) * cellH, cellW, cellH);
        connect(b, &QToolButton::clicked, this, [this, i] { runBorder(i); });
        bordo[std::size_t(i)] = b;
    }

    // runCommand checks chooseColour before calling it; if it is cleared, an invalid colour
    // results and the background command changes nothing.
    chooseColour = [this](const QColor& initial) { return QColorDialog::getColor(initial, this); };

    connect(Combo1, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        // Text that is not a positive number leaves the zoom unchanged: "abc" gives 0 and "-50"
        // gives -50, and both are skipped.
        const int z = t.trimmed().toInt();
        if (z > 0) F1Book1->setZoom(z);
    });
    // Any change to the sheet marks it unsaved; closeEvent and commandNew ask before they discard
    // it only when the flag is 1.
    connect(F1Book1, &sheet::SheetView::contentChanged, this, [this] { modifiedFlag = 1; });
    connect(F1Book1, &sheet::SheetView::rightButtonPressed, this, [] { sheet::ShowCellMenu(); });
    connect(F1Book1, &sheet::SheetView::lookupRequested, this, [this](int r, int c) {
        // F5: the account lookup, from the text of the cell; the account
        // chosen replaces it.
        if (!windows::isRegistered(QStringLiteral("ricerca1"))) return;
        // The handler's row is passed to setActiveCell plus one, while text and setText below use
        // r and c exactly as given.
        F1Book1->setActiveCell(r + 1, c);
        G.LookupSearchText = F1Book1->text(r, c);
        // The result is cleared before the lookup opens, so a lookup closed without a choice
        // leaves the cell and the modified flag untouched.
        G.LookupResult.clear();
        windows::open(QStringLiteral("ricerca1"), windows::Modality::Modal);
        if (!G.LookupResult.isEmpty()) {
            F1Book1->setText(r, c, G.LookupResult);
            modifiedFlag = 1;
        }
    });

    // Load.
    resize(twips(10200), twips(7200));
    move(twips(5), twips(5));
    // The zoom is also set directly, so the sheet gets 100 even when the combo's text does not
    // change and no signal fires.
    Combo1->setCurrentText(QStringLiteral("100"));
    F1Book1->setZoom(100);
    F1Book1->setTitle(QStringLiteral("Foglio1"));
    F1Book1->setSheetName(QStringLiteral("Foglio1"));
    text1->setText(QStringLiteral("Foglio1"));
    // gridFlag 1 means grid lines are shown; p16 toggles it, and commandOpen applies it again to a
    // sheet read from a file.
    gridFlag = 1;
    bordersFlag = 0;
    bordersPanel->hide();
    // The flag is reset after the load's own settings, so a fresh window starts unmodified
    // whatever those calls signalled.
    modifiedFlag = 0;
    F1Book1->setDefaultFont(QStringLiteral("Arial"), 10);
}

// A linear search by object name; a key that no action has returns null.
QAction* Foglio::toolButton(const QString& key) const {
    for (QAction* a : Toolbar1->actions())
        if (a->objectName() == key) return a;
    return nullptr;
}

void Foglio::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Toolbar1->setGeometry(0, 0, width(), twips(360));
    text1->setGeometry(twips(120), twips(480), twips(5415), twips(315));
    Combo1->setGeometry(twips(5880), twips(480), twips(855), twips(315));
    // A window too small for the sheet leaves it as it is.
    const int h = height() - twips(1000);
    // The sheet starts below the name box and fills the rest of the window; a window 1000 twips
    // tall or less keeps the sheet's previous geometry.
    if (h > 0 && width() > 0) F1Book1->setGeometry(0, twips(960), width(), h);
    // The border panel is raised above the sheet, which has just been laid out again in the same
    // area.
    bordersPanel->raise();
}

bool Foglio::eventFilter(QObject* watched, QEvent* event) {
    // The name typed is the sheet's once the box is left; a message, the
    // edit menu or another window meanwhile is not leaving it.
    if (watched == text1 && event->type() == QEvent::FocusOut && FocusIs(watched, event, kMoves)) applyName();
    // The event is never consumed here: the box still handles its own focus-out.
    return QWidget::eventFilter(watched, event);
}

void Foglio::applyName() {
    F1Book1->setTitle(text1->text());
    F1Book1->setSheetName(text1->text());
}

void Foglio::closeEvent(QCloseEvent* e) {
    // closeWithoutQuestion_, set by unloadWithoutQuestion, skips the question; an unmodified sheet
    // closes without asking.
    if (modifiedFlag == 1 && !closeWithoutQuestion_) {
        const qint16 answer = ShowMessage(QStringLiteral("Uscire senza registrare il foglio ") + F1Book1->sheetName(),
                                          MsgYesNoWarnDefaultNo, QString());
        // Any answer other than Yes, including the default No, ignores the close and keeps the
        // window loaded.
        if (answer != AnswerYes) {
            e->ignore();
            return;
        }
    }
    e->accept();
}

void Foglio::unloadWithoutQuestion() {
    closeWithoutQuestion_ = true;
    // The registered window is unloaded through the registry; any other instance is closed and
    // scheduled for deletion itself.
    if (windows::find(WindowName) == this) {
        windows::unload(WindowName);
    } else {
        close();
        deleteLater();
    }
}

void Foglio::runCommand(const QString& key) {
    // A tool bar command is the operator leaving the cell being typed: what
    // was typed is in the sheet the command saves, prints or hands over.
    F1Book1->commitEdit();
    // The commands that open a dialog, toggle the grid or hand the sheet over clear focusBack, so
    // the cursor is not pushed into the sheet after them.
    bool focusBack = true;
    // The selection is read before any command runs; only the two sort commands use it.
    const sheet::Range sel = F1Book1->selection();
    if (key == QLatin1String("p1")) {
        commandNew();
        // commandNew sets the focus itself, and returns early when the operator declines, so this
        // branch skips the final setFocus.
        return;
    } else if (key == QLatin1String("p2")) {
        commandOpen();
        focusBack = false;
    } else if (key == QLatin1String("p3")) {
        commandSave();
        focusBack = false;
    } else if (key == QLatin1String("p4")) {
        F1Book1->print(true);  // a cancelled dialog or a printer error ends it quietly
        focusBack = false;
    } else if (key == QLatin1String("p5")) {
        F1Book1->cutSelection();
    } else if (key == QLatin1String("p6")) {
        F1Book1->copySelection();
    } else if (key == QLatin1String("p7")) {
        F1Book1->pasteSelection();
    } else if (key == QLatin1String("p8")) {
        F1Book1->sortRange(sel.r1, sel.c1, sel.r2, sel.c2, true, 1);
    } else if (key == QLatin1String("p9")) {
        F1Book1->sortRange(sel.r1, sel.c1, sel.r2, sel.c2, true, -1);
    } else if (key == QLatin1String("p10")) {
        F1Book1->setFocus();  // the name box is left, its name applied, before the dialog takes the activation
        F1Book1->fontDialog();
    } else if (key == QLatin1String("p11")) {
        F1Book1->setFocus();  // as for the font
        // A cancelled colour dialog leaves the cells as they are.
        const QColor c = chooseColour ? chooseColour(QColor(Qt::white)) : QColor();
        if (c.isValid()) F1Book1->setPattern(1, c.rgb(), sheet::ColourFromNumber(0));
    } else if (key == QLatin1String("p12") || key == QLatin1String("p13") || key == QLatin1String("p14") ||
               key == QLatin1String("p15")) {
        // The four alignment keys map in order: p12 to left, p13 to center, p14 to right, and p15
        // to center across cells.
        const int h = key == QLatin1String("p12") ? sheet::AlignLeft
                      : key == QLatin1String("p13") ? sheet::AlignCenter
                      : key == QLatin1String("p14") ? sheet::AlignRight
                                                    : sheet::AlignCenterAcross;
        F1Book1->setAlignment(h, false, sheet::VAlignCenter, 0);
    } else if (key == QLatin1String("p16")) {
        // The flag toggles: when it is 1 the lines go off on screen and in print, and when it is 0
        // they come back on.
        const bool on = gridFlag != 1;
        F1Book1->setShowGridLines(on);
        F1Book1->setPrintGridLines(on);
        gridFlag = on ? 1 : 0;
        focusBack = false;
    } else if (key == QLatin1String("p17")) {
        // bordersFlag follows the panel's visibility, so pressing the same key again hides the
        // panel it showed.
        if (bordersFlag == 1) {
            bordersPanel->hide();
            bordersFlag = 0;
        } else {
            bordersPanel->show();
            bordersPanel->raise();
            bordersFlag = 1;
        }
    } else if (key == QLatin1String("p19")) {
        // The "As" hand-over names the file after the name box and leaves this window loaded.
        OpenInSpreadsheetProgramAs();
        focusBack = false;
    } else {
        return;
    }
    if (focusBack) F1Book1->setFocus();
}

void Foglio::runBorder(int index) {
    const QRgb ink = sheet::ColourFromNumber(BorderColourNumber);
    int left = -1, right = -1, top = -1, bottom = -1;
    // Each index changes only the sides it names: index 6 sets just the top side to BorderMedium,
    // and index 0 sets all four sides to BorderNone.
    switch (index) {
    case 0: left = right = top = bottom = sheet::BorderNone; break;
    case 1: left = sheet::BorderThin; break;
    case 2: top = sheet::BorderThin; break;
    case 3: right = sheet::BorderThin; break;
    case 4: bottom = sheet::BorderThin; break;
    case 5: left = sheet::BorderMedium; break;
    case 6: top = sheet::BorderMedium; break;
    case 7: right = sheet::BorderMedium; break;
    case 8: bottom = sheet::BorderMedium; break;
    case 9: top = sheet::BorderDouble; break;
    case 10: bottom = sheet::BorderDouble; break;
    case 11: bottom = sheet::BorderDotted; break;
    // An index outside 0 to 11 returns before the sheet is touched.
    default: return;
    }
    F1Book1->setBorder(-1, left, right, top, bottom, 0, ink, ink, ink, ink, ink);
    F1Book1->setFocus();
}

void Foglio::commandNew() {
    if (modifiedFlag == 1) {
        const qint16 answer = ShowMessage(QStringLiteral("Cancellare il foglio ") + F1Book1->sheetName(),
                                          MsgYesNoWarnDefaultNo, QString());
        if (answer != AnswerYes) return;
    }
    // The question is asked only for an unsaved sheet; after Yes, or with no changes, the whole
    // sheet and the name box are emptied and the sheet counts as unmodified.
    F1Book1->clearRange(-1, -1, -1, -1, 1);
    text1->clear();
    F1Book1->setFocus();
    modifiedFlag = 0;
}

void Foglio::commandOpen() {
    const QString path = platform::current().chooseOpenFile(
        QString(), SpreadsheetTempFolder(), QStringLiteral("Cartelle di lavoro (*.xls *.XLS *.xlsx *.XLSX);;Tutti i file (*)"));
    if (path.isEmpty()) return;
    if (!F1Book1->read(path)) return;  // an unreadable file ends the command quietly
    // The window's own view of the sheet, whatever the file kept.
    F1Book1->setZoom(Combo1->currentText().toInt() > 0 ? Combo1->currentText().toInt() : 100);
    F1Book1->setShowGridLines(gridFlag == 1);
    F1Book1->horizontalHeader()->show();
    F1Book1->verticalHeader()->show();
    // The title and the name box take the sheet name stored in the file.
    F1Book1->setTitle(F1Book1->sheetName());
    text1->setText(F1Book1->sheetName());
}

void Foglio::commandSave() {
    // The proposed file name comes from the name box, or from the sheet's own name when the box is
    // blank, and is made safe by SpreadsheetFileName.
    QString name = text1->text().trimmed();
    if (name.isEmpty()) name = F1Book1->sheetName();
    QString path = platform::current().chooseSaveFile(
        QStringLiteral("Salva"), SpreadsheetTempFolder() + SpreadsheetFileName(name),
        QStringLiteral("Cartelle di lavoro (*.xls *.XLS *.xlsx *.XLSX)"));
    if (path.isEmpty()) return;  // cancelled: nothing to say
    // A path chosen without an extension gets ".xls": "conti" becomes "conti.xls".
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".xls");
    QString why;
    if (!F1Book1->write(path, &why)) reportWriteFailure(path, why);
}

// ---------------------------------------------------------------- routines

Foglio* LoadedSpreadsheetWindow() { return qobject_cast<Foglio*>(windows::find(WindowName)); }

Foglio* SpreadsheetWindow() {
    ensureRegistered();
    if (Foglio* f = LoadedSpreadsheetWindow()) return f;
    // The loaded window is returned if there is one; otherwise it is opened modelessly, and the
    // result is null if the registry returns something that is not a Foglio.
    return qobject_cast<Foglio*>(windows::open(WindowName, windows::Modality::Modeless));
}

bool SpreadsheetWindowVisible() { return windows::visibleWindows().contains(WindowName); }

// Returns true when no window is loaded. With ask set, the result is whether the window is gone
// after the unload, so a close the operator refused gives false.
bool UnloadSpreadsheetWindow(bool ask) {
    Foglio* f = LoadedSpreadsheetWindow();
    if (!f) return true;
    if (!ask) {
        f->unloadWithoutQuestion();
        return true;
    }
    windows::unload(WindowName);
    return LoadedSpreadsheetWindow() == nullptr;
}

void HideSpreadsheetWindow() {
    // SpreadsheetWindow loads the window if needed, so this call also creates a window that was
    // not there.
    Foglio* f = SpreadsheetWindow();
    if (!f) return;
    if (QMdiSubWindow* sub = frameOf(f)) {
        sub->showMinimized();
        sub->hide();
    } else {
        f->showMinimized();
        f->hide();
    }
    // Pending events are processed so the minimise and hide take effect before the caller starts
    // filling the sheet.
    QCoreApplication::processEvents();
}

QString SpreadsheetTempFolder() {
    QString dir = G.DataPath;
    // A separator is added only when one is missing: "D:/dati" becomes "D:/dati/Temp/", and an
    // empty DataPath gives the relative "Temp/".
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')) && !dir.endsWith(QLatin1Char('\\'))) dir += QLatin1Char('/');
    return dir + QStringLiteral("Temp/");
}

// The replacements run in order: " conto 2 " becomes "conto_2.XLS", "a..b" becomes "a_b.XLS", and
// "x:y" becomes "x_y.XLS".
QString SpreadsheetFileName(const QString& nameBox) {
    QString name = nameBox.trimmed();
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    name.replace(QLatin1String(".."), QLatin1String("_"));
    for (QChar& ch : name)
        if (ch.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(ch)) ch = QLatin1Char('_');
    return name + QStringLiteral(".XLS");
}

void OpenInSpreadsheetProgram() {
    Foglio* f = SpreadsheetWindow();
    if (!f) return;
    const QString folder = SpreadsheetTempFolder();
    QDir().mkpath(folder);
    // This hand-over always writes the same fixed file name, written through ReplaceFixedNameFile.
    const QString path = folder + QStringLiteral("Foglio1.XLS");
    QString why;
    if (!ReplaceFixedNameFile(path, [&](const QString& fresh) { return f->F1Book1->write(fresh, &why); })) {
        // A failed write brings back the window, which SpreadsheetFillBegin may have hidden,
        // before the message is shown.
        showNormally(f);
        reportWriteFailure(path, why);
        return;
    }
    if (!startSpreadsheetProgram(path)) {
        // The operator sees the table in the program's own window instead.
        showNormally(f);
        return;
    }
    // Once the outside program has started, the window is unloaded without asking, even if the
    // sheet is marked modified.
    f->unloadWithoutQuestion();
}

void OpenInSpreadsheetProgramAs() {
    Foglio* f = SpreadsheetWindow();
    if (!f) return;
    const QString folder = SpreadsheetTempFolder();
    QDir().mkpath(folder);
    // The file is named after the name box, and after a write failure the window is neither shown
    // again nor unloaded.
    const QString path = folder + SpreadsheetFileName(f->text1->text());
    QString why;
    if (!ReplaceFixedNameFile(path, [&](const QString& fresh) { return f->F1Book1->write(fresh, &why); })) {
        reportWriteFailure(path, why);
        return;
    }
    startSpreadsheetProgram(path);  // a program that does not start leaves the window as it is
}

// The wait cursor is restored here only on failure; after true, the caller must end with
// SpreadsheetFillEnd, which restores it.
bool SpreadsheetFillBegin() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A visible window that the operator refused to close stops the fill, and its sheet is kept.
    if (SpreadsheetWindowVisible() && !UnloadSpreadsheetWindow(true)) {
        QApplication::restoreOverrideCursor();
        return false;
    }
    // With useExcel equal to 1, the window is filled while hidden, since SpreadsheetFillEnd hands
    // it over to the outside program.
    if (G.param.rb.useExcel == 1.0) HideSpreadsheetWindow();
    return true;
}

void SpreadsheetFillEnd() {
    if (Foglio* f = LoadedSpreadsheetWindow()) {
        // The first cell is made active and selected, so the sheet opens at its top left.
        f->F1Book1->setActiveCell(1, 1);
        f->F1Book1->setSelection(1, 1, 1, 1);
    }
    if (G.param.rb.useExcel == 1.0) OpenInSpreadsheetProgram();
    // The override cursor is restored last, after any hand-over, to match the one set in
    // SpreadsheetFillBegin.
    QApplication::restoreOverrideCursor();
}

// Each filling routine goes through SpreadsheetWindow, so the first call loads the window if it is
// not there; a window that cannot be opened drops the call.
void SpreadsheetSetText(int row, int col, const QString& text) {
    if (Foglio* f = SpreadsheetWindow()) f->F1Book1->setText(row, col, text);
}

void SpreadsheetSetNumber(int row, int col, double value) {
    if (Foglio* f = SpreadsheetWindow()) f->F1Book1->setNumber(row, col, value);
}

// When no window can be opened, the text read is an empty string.
QString SpreadsheetText(int row, int col) {
    Foglio* f = SpreadsheetWindow();
    return f ? f->F1Book1->text(row, col) : QString();
}

void SpreadsheetSetSelection(int r1, int c1, int r2, int c2) {
    if (Foglio* f = SpreadsheetWindow()) f->F1Book1->setSelection(r1, c1, r2, c2);
}

void SpreadsheetSetNumberFormat(const QString& format) {
    if (Foglio* f = SpreadsheetWindow()) f->F1Book1->setNumberFormat(format);
}

void SpreadsheetSetBold(bool bold) {
    if (Foglio* f = SpreadsheetWindow()) f->F1Book1->setBold(bold);
}

void SpreadsheetSetFont(const QString& name, double size, bool bold) {
    if (Foglio* f = SpreadsheetWindow()) f->F1Book1->setFont(name, size, bold, false, false, false, sheet::Black);
}

void SpreadsheetAutoFitColumns(int r1, int c1, int r2, int c2) {
    if (Foglio* f = SpreadsheetWindow()) f->F1Book1->autoFitColumns(r1, c1, r2, c2, true);
}

void SpreadsheetSetActiveCell(int row, int col) {
    if (Foglio* f = SpreadsheetWindow()) f->F1Book1->setActiveCell(row, col);
}
