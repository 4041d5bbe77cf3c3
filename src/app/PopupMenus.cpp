/*
 * Builds the main window's pop-up menus from a fixed table into one component, shows them at the
 * mouse pointer and runs each chosen item. BuildPopupMenus fills a PopupComponent from
 * popupMenuTable, stores it in current() and hands showPopup to the shared layer. showPopup turns
 * the pointer position into twips, and showMenu turns it back into pixels. A chosen QAction emits
 * its key through itemChosen, and DispatchPopupItem looks that key up in actions(). Edit items act
 * on the focused text control, remembered in lastFocus() while a menu holds the focus; the other
 * items look up their chart, sheet or notes box when they run.
 */
#include "app/PopupMenus.h"

#include "shared/ANTEP.h"
#include "shared/Foglio.h"
#include "shared/Messages.h"
#include "shared/RtfText.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"
#include "shared/WindowRoutines.h"
#include "platform/Platform.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <functional>

namespace app {

namespace {

// The component built last. Being a QPointer, it reads null once the component is deleted, with
// its owner or by a rebuild.
QPointer<PopupComponent>& current() {
    static QPointer<PopupComponent> c;
    return c;
}

// The control that had the focus when the last menu was shown: while the
// menu is on the screen the focus may sit on the menu itself.
QPointer<QWidget>& lastFocus() {
    static QPointer<QWidget> w;
    return w;
}

// Twips per pixel of the screen, horizontally and vertically.
void twipsPerPixel(double& x, double& y) {
    // 15 is what 96 dots per inch gives (1440 / 96). It stays when no screen is found or a DPI
    // reads zero; at 144 dpi the result is 10.
    x = y = 15.0;
    // Uses the screen under the pointer, else the primary screen.
    if (const QScreen* s = QGuiApplication::screenAt(QCursor::pos()) ? QGuiApplication::screenAt(QCursor::pos())
                                                                      : QGuiApplication::primaryScreen()) {
        if (s->logicalDotsPerInchX() > 0) x = 1440.0 / s->logicalDotsPerInchX();
        if (s->logicalDotsPerInchY() > 0) y = 1440.0 / s->logicalDotsPerInchY();
    }
}

// Shows a menu of the component, as each display routine does.
void showPopup(const QString& name) {
    PopupComponent* c = current();
    if (!c) return;
    // Any menu still open is closed first, so at most one is on the screen.
    c->reset();
    QWidget* focus = QApplication::focusWidget();
    // A menu holding the focus is not recorded, so lastFocus keeps the text control that the edit
    // items should act on.
    if (focus && !qobject_cast<QMenu*>(focus)) {
        lastFocus() = focus;
        focus->setFocus(Qt::PopupFocusReason);
    }
    double tx = 15, ty = 15;
    twipsPerPixel(tx, ty);
    const QPoint p = QCursor::pos();
    // Pointer pixels become twips here, and showMenu turns them back: at 96 dpi, (200, 100)
    // becomes (3000, 1500) and then (200, 100) again.
    c->showMenu(name, p.x() * tx, p.y() * ty);
}

// ---- text of the control that has the focus ----

struct TextControl {
    QLineEdit* line = nullptr;
    QTextEdit* rich = nullptr;
    QPlainTextEdit* plain = nullptr;
    bool valid() const { return line || rich || plain; }
};

// Finds the text editor behind a widget: the widget itself, the text box whose viewport it is, or
// the line edit inside a spin box or combo box. Any other widget, or null, gives an invalid
// result.
TextControl textControlOf(QWidget* w) {
    TextControl t;
    if (!w) return t;
    // A click may leave the focus on the viewport of a text box.
    if (!qobject_cast<QTextEdit*>(w) && !qobject_cast<QPlainTextEdit*>(w) && w->parentWidget()) {
        if (auto* r = qobject_cast<QTextEdit*>(w->parentWidget()); r && r->viewport() == w) w = r;
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w->parentWidget()); p && p->viewport() == w) w = p;
    }
    if ((t.line = qobject_cast<QLineEdit*>(w))) return t;
    if ((t.rich = qobject_cast<QTextEdit*>(w))) return t;
    if ((t.plain = qobject_cast<QPlainTextEdit*>(w))) return t;
    // findChild may find no line edit, and then the result stays invalid.
    if (qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w)) t.line = w->findChild<QLineEdit*>();
    return t;
}

QWidget* focusedControl() {
    QWidget* w = QApplication::focusWidget();
    if (!w || qobject_cast<QMenu*>(w)) w = lastFocus();
    return w;
}

// Precondition: t is valid. With no line edit and no rich box, the plain box is dereferenced.
QString selectedText(const TextControl& t) {
    // What a password field hides never goes to the clipboard.
    if (t.line) return t.line->echoMode() == QLineEdit::Normal ? t.line->selectedText() : QString();
    QTextCursor c = t.rich ? t.rich->textCursor() : t.plain->textCursor();
    QString s = c.selectedText();
    // QTextCursor marks paragraph and line breaks with Unicode separators; these become newlines
    // for the clipboard.
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    s.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return s;
}

bool readOnly(const TextControl& t) {
    if (t.line) return t.line->isReadOnly();
    return t.rich ? t.rich->isReadOnly() : t.plain->isReadOnly();
}

void replaceSelection(const TextControl& t, const QString& text) {
    // A read-only control keeps its text, so Cut on it only copies.
    if (readOnly(t)) return;
    if (t.line) {
        t.line->insert(text);
        return;
    }
    if (t.rich) {
        QTextCursor c = t.rich->textCursor();
        // Inserting at the cursor replaces its selection, and an empty string just deletes it. The
        // cursor is written back so the caret ends after the inserted text.
        c.insertText(text);
        t.rich->setTextCursor(c);
    } else {
        QTextCursor c = t.plain->textCursor();
        c.insertText(text);
        t.plain->setTextCursor(c);
    }
}

void editCut() {
    QClipboard* cb = QGuiApplication::clipboard();
    // The clipboard is emptied first, so a Cut with no text control or no selection leaves it
    // empty.
    cb->clear();
    const TextControl t = textControlOf(focusedControl());
    if (!t.valid()) return;
    cb->setText(selectedText(t));
    replaceSelection(t, QString());
}

void editCopy() {
    QClipboard* cb = QGuiApplication::clipboard();
    cb->clear();
    const TextControl t = textControlOf(focusedControl());
    if (t.valid()) cb->setText(selectedText(t));
}

void editPaste() {
    QWidget* control = focusedControl();
    const TextControl t = textControlOf(control);
    if (!t.valid()) return;
    const QString pasted = QGuiApplication::clipboard()->text();
    // Rich and plain boxes take the clipboard text directly, without a key event.
    if (!t.line) {
        replaceSelection(t, pasted);
        return;
    }
    // "Incolla" on a field is the Ctrl+V the keyboard sends to it: its
    // filters and its own key handling take, refuse or cut the paste exactly
    // as for the key, so a number too long for a digits-only field is
    // refused whole, never cut short.
    const QPointer<QLineEdit> line = t.line;
    // The text and the beep count taken before the key event show afterwards whether the field
    // took the paste.
    const QString before = line->text();
    const quint64 beepsBefore = BeepsSoFar();
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    // The event goes to the focused widget itself. For a spin box or combo box that is the
    // container, not its inner line edit.
    QCoreApplication::sendEvent(control, &paste);
    // A paste the field did not take is heard, once: here only where the
    // field said nothing of it (a plain field whose validator refused it).
    if (line && !pasted.isEmpty() && !line->isReadOnly() && line->text() == before && BeepsSoFar() == beepsBefore)
        Beep();
}

void editSelectAll() {
    const TextControl t = textControlOf(focusedControl());
    // Selects from position 0 over the whole text length.
    if (t.line) t.line->setSelection(0, int(t.line->text().size()));
    else if (t.rich) t.rich->selectAll();
    else if (t.plain) t.plain->selectAll();
}

// ---- notes ----

QTextEdit* notesBox() {
    QString window, box;
    // NotesPopupTarget picks the box: 1 and 2 are the two boxes of NOTES, 3 is the first box of
    // NOTES2. Any other value, or a window that is not open, gives nullptr.
    switch (G.NotesPopupTarget) {
    case 1: window = QStringLiteral("NOTES"), box = QStringLiteral("RichTextBox1"); break;
    case 2: window = QStringLiteral("NOTES"), box = QStringLiteral("RichTextBox2"); break;
    case 3: window = QStringLiteral("NOTES2"), box = QStringLiteral("RichTextBox1"); break;
    default: return nullptr;
    }
    QWidget* w = windows::find(window);
    return w ? w->findChild<QTextEdit*>(box) : nullptr;
}

// The font dialog for the selection of the box, with its seven values.
void notesFont() { rtf::ChooseSelectionStyle(notesBox()); }

void notesPrint() {
    QTextEdit* box = notesBox();
    if (!box) return;
    // The box's whole document is printed, not its selection, with preview off, the text margins
    // and the saved orientation. startDoc must come before printRichText, and endDoc closes the
    // job.
    print::PrintDocument& doc = PreviewWindow().document();
    doc.setMarginLeft(G.LeftMarginText);
    doc.setMarginTop(G.TopMarginText);
    doc.setOrientation(G.param.rb.printOrientation);
    doc.setPreview(false);
    doc.startDoc();
    doc.printRichText(*box->document());
    doc.endDoc();
}

// ---- chart of the active window ----

QObject* activeChart() {
    const QString name = QStringLiteral("VtChart1");
    // The active MDI child is searched first. When none holds a VtChart1, the active top-level
    // window is searched.
    if (QMdiArea* area = windows::mdiArea())
        if (QMdiSubWindow* sub = area->activeSubWindow())
            if (sub->widget())
                if (QObject* c = sub->widget()->findChild<QObject*>(name)) return c;
    if (QWidget* w = QApplication::activeWindow()) return w->findChild<QObject*>(name);
    return nullptr;
}

void chartType(int type) {
    // invokeMethod works by name: an object without the method returns false and nothing happens.
    if (QObject* c = activeChart()) QMetaObject::invokeMethod(c, "setChartType", Q_ARG(int, type));
}

void chartCall(const char* method) {
    if (QObject* c = activeChart()) QMetaObject::invokeMethod(c, method);
}

// ---- cells of the spreadsheet window ----

sheet::SheetView* sheetControl() {
    Foglio* f = LoadedSpreadsheetWindow();
    // nullptr while the spreadsheet window is not loaded, and then every sheet item does nothing.
    return f ? f->F1Book1 : nullptr;
}

void sheetInsert(int mode) {
    if (auto* s = sheetControl()) s->insertCells(mode);
}

void sheetDelete(int mode) {
    if (auto* s = sheetControl()) s->deleteCells(mode);
}

void sheetSizeDialog(qint16 mode) {
    // The mode is stored in shared state before the modal window opens: 1 for the row-height item,
    // 2 for the column-width item.
    G.SizeDialogMode = mode;
    windows::open(QStringLiteral("fogliod1"), windows::Modality::Modal);
}

void sheetAutoWidth() {
    auto* s = sheetControl();
    if (!s) return;
    const int lastCol = s->lastCol(), lastRow = s->lastRow();
    if (lastCol < 1 || lastRow < 1) return;  // nothing written: nothing to fit
    // Fits columns 1 to lastCol over rows 1 to lastRow.
    s->autoFitColumns(1, 1, lastRow, lastCol, true);
}

void openModal(const char* name) { windows::open(QLatin1String(name), windows::Modality::Modal); }

struct PopupMenuItem {
    const char* caption;  // nullptr: a separator
    const char* key;
};

struct PopupMenuDef {
    const char* name;
    std::vector<PopupMenuItem> items;
};

const std::vector<PopupMenuDef>& popupMenuTable() {
    // Menus and items appear in this order. Each non-null key must also appear in actions();
    // otherwise choosing the item does nothing.
    static const std::vector<PopupMenuDef> table = {
        {"PopMenu1",
         {{"Taglia", "popa"}, {"Copia", "popb"}, {"Incolla", "popc"}, {nullptr, nullptr}, {"Seleziona tutto", "popd"}}},
        {"PopMenu2",
         {{"Grafico a barre", "pop2a"}, {"Grafico a linee", "pop2b"}, {"Copia", "pop2c"}, {"Stampa", "pop2d"}}},
        {"PopMenu3",
         {{"Inserisci cella (sposta a destra)", "pop3a"},
          {"Inserisci cella (sposta in basso)", "pop3b"},
          {"Inserisci riga", "pop3c"},
          {"Inserisci colonna", "pop3d"},
          {nullptr, nullptr},
          {"Elimina cella (sposta a sinistra)", "pop3e"},
          {"Elimina cella (sposta in alto)", "pop3f"},
          {"Elimina riga", "pop3g"},
          {"Elimina colonna", "pop3h"},
          {nullptr, nullptr},
          {"Altezza riga", "pop3i"},
          {"Larghezza colonna", "pop3l"},
          {"Larghezza colonna automatica", "pop3m"},
          {nullptr, nullptr},
          {"Formato numero", "pop3n"},
          {"Ordinamento", "pop3o"},
          {"Somma automatica", "pop3p"},
          {nullptr, nullptr},
          {"Impostazioni stampa", "pop3r"}}},
        {"PopMenu7",
         {{"Taglia", "pop7a"},
          {"Copia", "pop7b"},
          {"Incolla", "pop7c"},
          {"Seleziona tutto", "pop7d"},
          {nullptr, nullptr},
          {"Font", "pop7e"},
          {"Stampa", "pop7f"},
          {"Parametri", "pop7g"}}},
    };
    return table;
}

// The items' work, in the order the dispatcher compares the keys.
const std::vector<std::pair<const char*, std::function<void()>>>& actions() {
    // Searched from the top, so a key listed twice would run only its first entry.
    static const std::vector<std::pair<const char*, std::function<void()>>> table = {
        {"popa", editCut},
        {"popb", editCopy},
        {"popc", editPaste},
        {"popd", editSelectAll},
        // The notes menu's edit items act on the control with the focus too.
        {"pop7a", editCut},
        {"pop7b", editCopy},
        {"pop7c", editPaste},
        {"pop7d", editSelectAll},
        {"pop7e", notesFont},
        {"pop7f", notesPrint},
        // No window of the program edits the notes windows' settings.
        {"pop7g", [] {}},
        {"pop2a", [] { chartType(1); }},
        {"pop2b", [] { chartType(3); }},
        {"pop2c", [] { chartCall("copyToClipboard"); }},
        {"pop2d", [] { chartCall("printChart"); }},
        {"pop3a", [] { sheetInsert(1); }},
        {"pop3b", [] { sheetInsert(2); }},
        {"pop3c", [] { sheetInsert(3); }},
        {"pop3d", [] { sheetInsert(4); }},
        {"pop3e", [] { sheetDelete(1); }},
        {"pop3f", [] { sheetDelete(2); }},
        {"pop3g", [] { sheetDelete(3); }},
        {"pop3h", [] { sheetDelete(4); }},
        {"pop3i", [] { sheetSizeDialog(1); }},
        {"pop3l", [] { sheetSizeDialog(2); }},
        {"pop3m", sheetAutoWidth},
        {"pop3n", [] { openModal("fogliod2"); }},
        {"pop3o", [] { openModal("fogliod3"); }},
        {"pop3p", SpreadsheetAutoSum},
        {"pop3r", [] { openModal("FOGLIO2"); }},
    };
    return table;
}

}  // namespace

// ---------------------------------------------------------------- component

PopupComponent::PopupComponent(QWidget* owner) : QObject(owner), owner_(owner) {
    setObjectName(QStringLiteral("XPPop1"));
}

PopupComponent::~PopupComponent() {
    // The menus have no parent, so they are deleted here rather than by Qt.
    for (QMenu* m : std::as_const(menus_)) delete m;
    // During a rebuild, current() still names this component, so the shower is cleared here and
    // then set again by BuildPopupMenus.
    if (current() == this || current().isNull()) {
        setPopupMenuShower(nullptr);
    }
}

void PopupComponent::addMenu(const QString& name) {
    // A repeated name keeps the first menu and its items.
    if (menus_.contains(name)) return;
    // Without a parent: a menu of the main window shows over every window,
    // modal dialogs included.
    auto* m = new QMenu;
    m->setObjectName(name);
    menus_.insert(name, m);
    // order_ keeps the names in creation order, which the QHash does not.
    order_ << name;
}

void PopupComponent::addItem(const QString& menuName, ItemKind kind, const QString& caption, const QString& key) {
    QMenu* m = menus_.value(menuName);
    // Items for an unknown menu are dropped.
    if (!m) return;
    if (kind == ItemKind::Separator) {
        m->addSeparator();
        return;
    }
    QAction* a = m->addAction(caption);
    a->setObjectName(key);
    a->setData(key);
    // The key is captured by value, and each trigger emits it through itemChosen.
    connect(a, &QAction::triggered, this, [this, key] { emit itemChosen(key); });
}

void PopupComponent::reset() {
    for (QMenu* m : std::as_const(menus_))
        if (m->isVisible()) m->close();
}

void PopupComponent::showMenu(const QString& name, double xTwips, double yTwips) {
    QMenu* m = menus_.value(name);
    if (!m) return;
    double tx = 15, ty = 15;
    twipsPerPixel(tx, ty);
    m->popup(QPoint(qRound(xTwips / tx), qRound(yTwips / ty)));
}

QMenu* PopupComponent::shownMenu() const {
    // Returns the first visible menu in the hash's unspecified order; reset keeps at most one
    // open.
    for (QMenu* m : menus_)
        if (m->isVisible()) return m;
    return nullptr;
}

// ---------------------------------------------------------------- building

PopupComponent* BuildPopupMenus(QWidget* mainWindow) {
    // Any previous component is deleted before the new one is made. Its destructor clears the
    // shower, which is set again below.
    delete current().data();
    auto* c = new PopupComponent(mainWindow);
    for (const PopupMenuDef& def : popupMenuTable()) {
        const QString name = QLatin1String(def.name);
        c->addMenu(name);
        for (const PopupMenuItem& item : def.items) {
            if (!item.caption) c->addItem(name, PopupComponent::ItemKind::Separator, QString(), QString());
            else c->addItem(name, PopupComponent::ItemKind::Command, QString::fromUtf8(item.caption),
                            QLatin1String(item.key));
        }
    }
    // The lambda passes each chosen key on to the free function DispatchPopupItem.
    QObject::connect(c, &PopupComponent::itemChosen, c, [](const QString& key) { DispatchPopupItem(key); });
    current() = c;
    setPopupMenuShower(showPopup);
    return c;
}

PopupComponent* PopupMenus() { return current(); }

// ---------------------------------------------------------------- dispatch

void DispatchPopupItem(const QString& key) {
    // Linear search: the first matching key runs and ends the search, and an unknown key runs
    // nothing.
    for (const auto& [k, run] : actions()) {
        if (key != QLatin1String(k)) continue;
        // An item whose control refuses it does nothing more, and says nothing.
        try {
            // Any exception from the item is swallowed here.
            run();
        } catch (...) {
        }
        return;
    }
}

void SpreadsheetAutoSum() {
    sheet::SheetView* s = sheetControl();
    if (!s) return;
    const sheet::Range r = s->selection();
    // The formula is built from the selection's own reference text.
    const QString formula = QStringLiteral("Sum(") + s->selectionText() + QLatin1Char(')');
    int row = 0, col = 0;
    // For a single row, the sum goes right of it: row 3, columns 2 to 5 puts it at row 3, column
    // 6. For a single column, rows 2 to 7 of column 4 put it at row 8, column 4.
    if (r.r1 == r.r2) {
        if (r.c1 == r.c2) {
            Beep();
            return;
        }
        row = r.r1;
        col = r.c2 + 1;
    } else if (r.c1 == r.c2) {
        row = r.r2 + 1;
        col = r.c1;
    } else {
        return;
    }
    // A sum that would fall off the sheet cannot be written.
    if (row > sheet::MaxRows || col > sheet::MaxCols) {
        Beep();
        return;
    }
    s->setFormula(row, col, formula);
}

}  // namespace app
