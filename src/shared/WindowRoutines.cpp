#include "shared/WindowRoutines.h"

#include "shared/Messages.h"
#include "shared/StatusHint.h"
#include "shared/archive/Vmx.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QColor>
#include <QPalette>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedLayout>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

// ---------------------------------------------------------------- document image

void AskDocumentImage() {
    G.ImageFromDocument = 0;
    // The page images are acquired in their own window; a program without
    // it has nothing to offer, so it does not ask either.
    const QString imageWindow = QStringLiteral("SCANN");
    if (!windows::isRegistered(imageWindow)) return;

    const double mode = G.param.rb.documentImageMode;
    bool atOnce = false, afterQuestion = false;
    if (G.ImageDocumentSide == 1) {
        atOnce = mode == 1 || mode == 3;
        afterQuestion = mode == 11 || mode == 13;
    } else if (G.ImageDocumentSide == 2) {
        atOnce = mode == 2 || mode == 3;
        afterQuestion = mode == 12 || mode == 13;
    }
    if (atOnce || afterQuestion) G.ImageFromDocument = 1;
    if (afterQuestion &&
        ShowMessage(QStringLiteral("Registrare l'immagine del documento?"), MsgYesNoQuestion, QString()) != AnswerYes)
        G.ImageFromDocument = 0;
    if (G.ImageFromDocument == 1) windows::open(imageWindow, windows::Modality::Modal);
}

// ---------------------------------------------------------------- document view

bool CallDocumentView(const char* operation) {
    const QString name = QLatin1String(kDocumentViewWindow);
    if (!windows::isRegistered(name)) return false;
    QWidget* view = windows::load(name);
    return view && QMetaObject::invokeMethod(view, operation, Qt::DirectConnection);
}

void ShowDocumentInView(const QString& key) {
    if (!windows::isRegistered(QLatin1String(kDocumentViewWindow))) return;
    G.SelectedDocumentKey = key;
    CallDocumentView("azzeravisdoc1");
    CallDocumentView("visualvisdoc1");
    windows::open(QLatin1String(kDocumentViewWindow));
}

// ---------------------------------------------------------------- pop-up menus

namespace {

std::function<void(const QString&)>& shower() {
    static std::function<void(const QString&)> s;
    return s;
}

void showMenu(const char* name) {
    if (shower()) shower()(QLatin1String(name));
}

// The right button of a field: the field takes the focus and the edit menu
// shows; the platform's own context menu does not.
class EditMenuButton : public QObject {
public:
    EditMenuButton(QWidget* field, QObject* parent) : QObject(parent), field_(field) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
            if (field_) {
                QWidget* target = field_->focusProxy() ? field_->focusProxy() : field_.data();
                target->setFocus(Qt::MouseFocusReason);
            }
            ShowEditPopupMenu();
            return true;
        }
        if (e->type() == QEvent::ContextMenu) return true;
        return false;
    }

private:
    QPointer<QWidget> field_;
};

}  // namespace

void ShowEditPopupMenu() { showMenu("PopMenu1"); }
void ShowChartPopupMenu() { showMenu("PopMenu2"); }
void ShowSpreadsheetPopupMenu() { showMenu("PopMenu3"); }
void ShowNotesPopupMenu() { showMenu("PopMenu7"); }

void setPopupMenuShower(std::function<void(const QString&)> s) { shower() = std::move(s); }

void UseEditPopupMenu(QWidget* field) {
    static const char* const given = "tavroEditMenu";
    if (!field || field->property(given).toBool()) return;
    field->setProperty(given, true);
    auto* filter = new EditMenuButton(field, field);
    field->installEventFilter(filter);
    // The mouse reaches a scrolling box through its viewport, a spin box or
    // an editable list through the text box inside it.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(field)) area->viewport()->installEventFilter(filter);
    if (qobject_cast<QAbstractSpinBox*>(field) || qobject_cast<QComboBox*>(field))
        for (QLineEdit* inner : field->findChildren<QLineEdit*>()) inner->installEventFilter(filter);
}

QWidget* AddTabPage(QTabWidget* tabs, const QString& title) {
    auto* w = new QWidget(tabs);
    tabs->addTab(w, title);
    return w;
}

void ForgetPagesCursor(QWidget* window) {
    if (!window) return;
    // A page that comes forward while the cursor is on the page it covers
    // gives the cursor to the field it remembers (its focus child), and only
    // without one to the first field of the focus chain.  Clearing the focus
    // of a field that has none only drops the ancestors' memory of it.  A
    // tab control's pages are a stacked layout, as are a stacked widget's;
    // those of a dialog the window owns are that dialog's.
    QWidget* kept = window->focusWidget();
    const QList<QStackedLayout*> stacks = window->findChildren<QStackedLayout*>();
    for (QStackedLayout* stack : stacks) {
        if (!stack->parentWidget() || stack->parentWidget()->window() != window->window()) continue;
        for (int i = 0; i < stack->count(); ++i) {
            QWidget* page = stack->widget(i);
            QWidget* last = page ? page->focusWidget() : nullptr;
            if (last && last != kept && !last->hasFocus()) last->clearFocus();
        }
    }
}

void StyleTabPages(QTabWidget* tabs) {
    const int style = int(G.param.rb.windowBackgroundStyle);
    if (style <= 0) return;
    static const QColor colours[] = {QColor(215, 240, 247), QColor(189, 211, 255), QColor(224, 224, 224)};
    windows::applyWindowBackground(tabs);
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget* page = tabs->widget(i);
        QPalette pal = page->palette();
        pal.setColor(QPalette::Window, colours[std::min(style, 3) - 1]);
        page->setPalette(pal);
        page->setAutoFillBackground(true);
    }
}

// ---------------------------------------------------------------- waiting for another workstation

QString OtherWorkstationWaitHint() {
    return QStringLiteral("Attendere: un'altra postazione sta aggiornando gli archivi");
}

namespace {
struct OtherWorkstationWait {
    int depth = 0;  // waits under way (painting during one may start another)
    QString hintBefore;
    QElapsedTimer sincePaint;  // the last delivery of what the program changed
    QElapsedTimer sinceWhole;  // the last time the windows were drawn whole
};
OtherWorkstationWait& otherWorkstationWait() {
    static OtherWorkstationWait w;
    return w;
}

// A wait may begin while a window is being painted (a list reading its
// records as it draws them); painting again from inside that paint would
// draw over a picture half made.
bool paintUnderWay() {
    const QWidgetList all = QApplication::allWidgets();
    return std::any_of(all.cbegin(), all.cend(), [](const QWidget* w) { return w->testAttribute(Qt::WA_WState_InPaintEvent); });
}
}  // namespace

void InstallOtherWorkstationWait() {
    vmx::WaitHooks hooks;
    hooks.started = [] {
        OtherWorkstationWait& w = otherWorkstationWait();
        if (w.depth++ > 0) return;
        w.hintBefore = StatusHintText();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        SetStatusHint(OtherWorkstationWaitHint());
        w.sincePaint.invalidate();
        w.sinceWhole.start();
    };
    hooks.between = [] {
        // The tries come every fraction of a millisecond; painting at a
        // screen's pace is enough.  Only the painting: the program's own
        // queued work (a field's check, a timer) waits until the work that
        // waits is over, so that none of it runs in the middle of it.
        OtherWorkstationWait& w = otherWorkstationWait();
        if (w.sincePaint.isValid() && w.sincePaint.elapsed() < 15) return;
        if (paintUnderWay()) return;
        w.sincePaint.start();
        // What the window system wants drawn again (where a window closed or
        // moved away from over the program) it says in events that the
        // platform reads only in the event loop, together with the
        // operator's keys and the program's queued work, none of which may
        // run now.  So a wait that lasts draws the windows whole a few times
        // a second: what the screen lost is back within a fraction of a
        // second, and nothing but painting runs.
        if (w.sinceWhole.elapsed() >= 250) {
            w.sinceWhole.start();
            // Every control is marked: a window's own update leaves out the
            // controls that cover it, and the screen may have lost them too.
            const QWidgetList tops = QApplication::topLevelWidgets();
            for (QWidget* top : tops) {
                if (!top->isVisible() || top->isMinimized()) continue;
                top->update();
                const QList<QWidget*> controls = top->findChildren<QWidget*>();
                for (QWidget* c : controls) c->update();
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    };
    hooks.ended = [] {
        OtherWorkstationWait& w = otherWorkstationWait();
        if (w.depth == 0 || --w.depth > 0) return;
        SetStatusHint(w.hintBefore);
        QApplication::restoreOverrideCursor();
    };
    vmx::setWaitHooks(std::move(hooks));
}
