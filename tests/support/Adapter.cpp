/*
 * Drives the application's main frame from tests and reads the rows of item views. FrameAdapter
 * fills the startup settings, records unexpected messages, and routes every modal window shown to
 * a handler set with onModal, or else closes it; start then calls app::Main. Menu keys and toolbar
 * buttons act only when the frame reports them enabled. Each window the adapter registers
 * remembers the registration it replaced, and the destructor restores those after unloading every
 * window. ViewRows wraps a QAbstractItemView: it fetches all pending rows before counting and
 * addresses each cell under the view's root index.
 */
#include "tests/support/Adapter.h"
#include "shared/Window.h"
#include "tests/support/Typing.h"

#include <QItemSelectionModel>
#include <QTableView>

#include "shared/Catalogue.h"
#include "shared/archive/Records.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

namespace testsupport {

namespace {
// Strips trailing slashes but keeps a lone "/", so "/data//" becomes "/data". writeRr appends
// "/rr" to this folder.
QString withoutFinalSlash(QString s) {
    while (s.size() > 1 && s.endsWith(QLatin1Char('/'))) s.chop(1);
    return s;
}
}  // namespace

// Creates the "dataz" archive if it is absent, stores the company under `code` as used and active,
// then reads it back into G.dataz.rb. G.IsamStatus is reset to 0 after that read, and the statuses
// of the put, flush and get are not checked.
void MakeCompanyRegister(const QString& code, const QString& name) {
    const QString file = G.DataPath + QStringLiteral("dataz");
    if (!vmx::archiveExists(file)) CreateCatalogueArchive(QStringLiteral("dataz"), file);
    OpenCompanyRegister();
    CompanyRecord r;
    r.companyName = name;
    r.slotEverUsed = 1;
    r.companyActive = 1;
    vmx::VmxPut(G.dataz.handle, code, r, vmx::Store);
    vmx::VmxFlush(G.dataz.handle);
    QString found, key;
    vmx::VmxGet(G.dataz.handle, 0, vmx::Find, code, found, key, G.dataz.rb);
    G.IsamStatus = 0;
}

// The modal hook is installed before any window can show. A name with no handler, or an empty one,
// has its window closed at once, so the modal call returns. The company register is made only when
// withRegister is set and G.CompanyCode is not empty.
FrameAdapter::FrameAdapter(TestData& data, bool withRegister) : data_(data) {
    settings_.programFolder = withoutFinalSlash(data.dir());
    settings_.showSplash = false;
    settings_.installMessageWindow = false;
    settings_.endProgram = [this] { ended_ = true; };
    data_.responder.onUnexpected = [this](const RecordedMessage& m) { unexpected_ << m.text; };
    windows::setModalShownHook([this](const QString& name, QWidget* w) {
        modalShown_ << name;
        auto it = modalHandlers_.constFind(name);
        if (it != modalHandlers_.constEnd() && *it) (*it)(w);
        else w->close();
    });
    if (withRegister && !G.CompanyCode.isEmpty()) MakeCompanyRegister(G.CompanyCode, QStringLiteral("Azienda di prova"));
}

// The frame is released first, then the hook cleared and the windows unloaded. Each name in
// replaced_ then gets back its earlier factory and modality, or is unregistered if it had none.
FrameAdapter::~FrameAdapter() {
    frame_.reset();
    windows::setModalShownHook(nullptr);
    windows::unloadAll();
    for (auto it = replaced_.cbegin(); it != replaced_.cend(); ++it) {
        if (it->factory) windows::registerWindow(it.key(), it->factory, it->modality);
        else windows::unregisterWindow(it.key());
    }
    data_.responder.onUnexpected = nullptr;
}

// The file is rewritten in full as UTF-8; if it cannot be opened, nothing is written.
void FrameAdapter::writeRr(const QString& text) {
    QFile f(settings_.programFolder + QStringLiteral("/rr"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(text.toUtf8());
}

// A null frame from app::Main counts as the program having ended.
bool FrameAdapter::start() {
    frame_ = app::Main(settings_);
    if (!frame_) ended_ = true;
    return frame_ != nullptr;
}

// refreshAvailability runs before the lookup, so the enabled state follows the current globals. A
// missing action reads as disabled.
bool FrameAdapter::isEnabled(const QString& key) const {
    if (!frame_) return false;
    frame_->refreshAvailability();
    QAction* a = frame_->Menu1->findChild<QAction*>(key);
    return a && a->isEnabled();
}

bool FrameAdapter::isButtonEnabled(int index) const {
    if (!frame_ || index < 0 || index >= int(frame_->Button.size())) return false;
    frame_->refreshAvailability();
    QToolButton* b = frame_->Button[std::size_t(index)];
    return b && b->isEnabled();
}

// Returns false without acting when the action is disabled or absent, so a test can check that a
// command was unavailable.
bool FrameAdapter::trigger(const QString& key) {
    if (!isEnabled(key)) return false;
    frame_->Menu1->findChild<QAction*>(key)->trigger();
    return true;
}

bool FrameAdapter::clickButton(int index) {
    if (!isButtonEnabled(index)) return false;
    frame_->Button[std::size_t(index)]->click();
    return true;
}

void FrameAdapter::closeMainWindow() {
    if (frame_) frame_->close();
}

QStringList FrameAdapter::openWindows() const { return windows::visibleWindows(); }

// "MDIForm1" names the frame itself; any other name is looked up in the window registry.
QWidget* FrameAdapter::window(const QString& name) const {
    if (name == QLatin1String("MDIForm1")) return frame_.get();
    return windows::find(name);
}

QWidget* FrameAdapter::control(const QString& windowName, const QString& name) const {
    return ControlOf(window(windowName), name);
}

void FrameAdapter::onModal(const QString& name, std::function<void(QWidget*)> handler) {
    modalHandlers_.insert(name, std::move(handler));
}

// Only the first replacement of a name records the previous registration, so repeated calls still
// restore the one that came before the adapter.
void FrameAdapter::registerWindow(const QString& name, windows::Factory factory, windows::Modality modality) {
    if (!replaced_.contains(name))
        replaced_.insert(name, Previous{windows::registeredFactory(name), windows::registeredModality(name)});
    windows::registerWindow(name, std::move(factory), modality);
}

// Opens a modeless "ALTRA" window with a line edit named "other" and checks that the edit took
// focus. It then walks up from `window` to its MDI subwindow and makes that active again. Returns
// false if any step fails.
bool FrameAdapter::visitAnotherWindow(QWidget* window) {
    registerWindow(
        QStringLiteral("ALTRA"),
        [] {
            auto* other = new QWidget;
            windows::Make<QLineEdit>(other, "other");
            other->resize(300, 100);
            return other;
        },
        windows::Modality::Modeless);
    if (!windows::open(QStringLiteral("ALTRA"))) return false;
    Settle();
    if (FocusName() != QLatin1String("other")) return false;
    QMdiSubWindow* frame = nullptr;
    for (QWidget* p = window; p && !frame; p = p->parentWidget()) frame = qobject_cast<QMdiSubWindow*>(p);
    if (!frame || !windows::mdiArea()) return false;
    windows::mdiArea()->setActiveSubWindow(frame);
    Settle();
    return true;
}

// Reuses an open "ALTRA" window, or opens one through visitAnotherWindow. It then clicks the
// window's field and reports whether focus moved there.
bool FrameAdapter::clickIntoAnotherWindow(QWidget* window) {
    if (!windows::find(QStringLiteral("ALTRA")) && !visitAnotherWindow(window)) return false;
    QWidget* other = windows::find(QStringLiteral("ALTRA"));
    auto* field = other ? other->findChild<QLineEdit*>(QStringLiteral("other")) : nullptr;
    if (!field) return false;
    QTest::mouseClick(field, Qt::LeftButton);
    Settle();
    return QApplication::focusWidget() == field;
}

void FrameAdapter::registerStandIn(const QString& name, windows::Modality modality) {
    registerWindow(
        name,
        [name, modality]() -> QWidget* {
            QWidget* w = modality == windows::Modality::Modal ? new QDialog : new QWidget;
            w->setWindowTitle(name);
            w->resize(320, 200);
            return w;
        },
        modality);
}

// ---- the rows of a view ----

ViewRows::ViewRows(QWidget* view) : view_(qobject_cast<QAbstractItemView*>(view)) {}

// Calls fetchMore while canFetchMore is true, so the count covers lazily loaded models. A view
// without a model gives 0.
int ViewRows::count() const {
    QAbstractItemModel* m = view_ ? view_->model() : nullptr;
    if (!m) return 0;
    while (m->canFetchMore(view_->rootIndex())) m->fetchMore(view_->rootIndex());
    return m->rowCount(view_->rootIndex());
}

int ViewRows::columnCount() const {
    QAbstractItemModel* m = view_ ? view_->model() : nullptr;
    return m ? m->columnCount(view_->rootIndex()) : 0;
}

QString ViewRows::text(int row, int column) const { return item(row, column).text(); }

QStringList ViewRows::texts(int column) const {
    QStringList out;
    const int n = count();
    for (int r = 0; r < n; ++r) out << text(r, column);
    return out;
}

QList<QStringList> ViewRows::rows() const {
    QList<QStringList> out;
    const int n = count(), columns = columnCount();
    for (int r = 0; r < n; ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c) cells << text(r, c);
        out << cells;
    }
    return out;
}

QString ViewRows::headerText(int column) const {
    QAbstractItemModel* m = view_ ? view_->model() : nullptr;
    return m ? m->headerData(column, Qt::Horizontal).toString() : QString();
}

QString ViewRows::Cell::text() const { return index_.data(Qt::DisplayRole).toString(); }
int ViewRows::Cell::textAlignment() const { return index_.data(Qt::TextAlignmentRole).toInt(); }

ViewRows::Cell ViewRows::item(int row, int column) const {
    QAbstractItemModel* m = view_ ? view_->model() : nullptr;
    return Cell(m ? m->index(row, column, view_->rootIndex()) : QModelIndex(), view_ ? view_->selectionModel() : nullptr);
}

ViewRows::Cell ViewRows::currentItem() const {
    return Cell(view_ ? view_->currentIndex() : QModelIndex(), view_ ? view_->selectionModel() : nullptr);
}

int ViewRows::currentRow() const {
    return view_ && view_->currentIndex().isValid() ? view_->currentIndex().row() : -1;
}

// With row selection, the whole row is selected along with the current index. Otherwise only the
// index in column 0 is selected.
void ViewRows::setCurrentRow(int row) {
    if (!view_ || !view_->model()) return;
    const QItemSelectionModel::SelectionFlags rows =
        view_->selectionBehavior() == QAbstractItemView::SelectRows ? QItemSelectionModel::Rows
                                                                    : QItemSelectionModel::NoUpdate;
    view_->selectionModel()->setCurrentIndex(view_->model()->index(row, 0, view_->rootIndex()),
                                             QItemSelectionModel::ClearAndSelect | rows);
}

// Views other than QTableView have no spans, so each cell counts as one row.
int ViewRows::rowSpan(int row, int column) const {
    const auto* table = qobject_cast<const QTableView*>(view_);
    return table ? table->rowSpan(row, column) : 1;
}

}  // namespace testsupport
