#include "shared/WindowRegistry.h"

#include "shared/Messages.h"
#include "shared/Session.h"
#include "shared/State.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <new>

namespace windows {

namespace {

struct Entry {
    Factory factory;
    Modality modality = Modality::Modeless;
};

struct Instance {
    QPointer<QWidget> widget;
    QPointer<QMdiSubWindow> sub;  // set while the window lives in the MDI area
    bool placed = true;           // false while loaded and never shown
    // The frame around the window: what is shown, hidden and counted.
    QWidget* container() const { return sub ? static_cast<QWidget*>(sub.data()) : widget.data(); }
};

// Function-local statics: registrations may run before main().
QHash<QString, Entry>& entries() {
    static QHash<QString, Entry> e;
    return e;
}
QHash<QString, Instance>& instances() {
    static QHash<QString, Instance> i;
    return i;
}
std::function<void(const QString&, QWidget*)>& modalHook() {
    static std::function<void(const QString&, QWidget*)> h;
    return h;
}
QPointer<QMdiArea>& area() {
    static QPointer<QMdiArea> a;
    return a;
}
int& lastError() {
    static int e = 0;
    return e;
}
QPixmap& pictureX() {
    static QPixmap p;
    return p;
}

// The live instance of `name`; forgets one whose window has gone.
Instance* liveInstance(const QString& name) {
    auto it = instances().find(name);
    if (it == instances().end()) return nullptr;
    if (!it->widget) {
        if (it->sub) it->sub->deleteLater();
        instances().erase(it);
        return nullptr;
    }
    return &*it;
}

// Keeps the MDI frame in step with the window inside it: a window that hides
// itself hides its frame (a minimised frame hides the window, and that is
// not the window's own doing).
class FrameKeeper : public QObject {
public:
    explicit FrameKeeper(QMdiSubWindow* sub) : QObject(sub), sub_(sub) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && sub_ && !sub_->isMinimized()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isHidden() && sub_->isVisible()) sub_->hide();
        }
        return false;
    }

private:
    QPointer<QMdiSubWindow> sub_;
};

// Ends a modal loop of a window that is not a dialog when it hides or goes.
class ModalLoopEnder : public QObject {
public:
    explicit ModalLoopEnder(QEventLoop* loop) : loop_(loop) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && static_cast<QWidget*>(watched)->isHidden()) loop_->quit();
        return false;
    }

private:
    QEventLoop* loop_;
};

int errorNumberOf(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const LoadError& le) {
        return le.number();
    } catch (const std::bad_alloc&) {
        return 7;  // out of memory
    } catch (...) {
        return 5;  // a call that could not be made with what it was given
    }
}

// Deletes the window and its frame at once, without asking the window.
void discard(Instance& inst) {
    QWidget* c = inst.container();
    if (inst.sub && inst.widget && inst.widget->parent() != inst.sub.data()) delete inst.widget.data();
    delete c;
}

QWidget* topWindow() {
    if (area()) return area()->window();
    return nullptr;
}

// Puts a newly made modeless window into the MDI area, sized as the window
// asked for and where it asked to be, else centred in the area.
void placeInArea(const QString& name, QWidget* w) {
    const QSize wanted = w->testAttribute(Qt::WA_Resized) ? w->size() : w->sizeHint();
    const bool placed = w->testAttribute(Qt::WA_Moved);
    const QPoint where = w->pos();
    const bool eighthDown = w->property(kPlaceAnEighthDown).toBool();
    const QVariant hints = w->property(kFrameHints);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The frame carries the title-bar boxes the window states (no minimise
    // or maximise box where it has none).
    Qt::WindowFlags frameFlags;
    if (hints.isValid())
        frameFlags = Qt::SubWindow | Qt::CustomizeWindowHint |
                     (Qt::WindowFlags::fromInt(hints.toInt()) & ~Qt::WindowFlags(Qt::WindowType_Mask));
    QMdiSubWindow* sub = area()->addSubWindow(w, frameFlags);
    sub->setObjectName(name + QStringLiteral("_frame"));
    w->installEventFilter(new FrameKeeper(sub));
    // A window that closes itself takes its frame with it.
    QObject::connect(w, &QObject::destroyed, sub, [sub] { sub->deleteLater(); });
    instances()[name].sub = sub;
    sub->show();
    if (wanted.isValid()) sub->resize(wanted + (sub->size() - w->size()));
    const QSize free = area()->viewport()->size() - sub->size();
    // Centred across, an eighth of the free height down, whether the window
    // states its size or takes it from its layout.
    const QVariant ruled = w->property(kPlacedByRule);
    const bool movedItself = placed && !(ruled.isValid() && ruled.toPoint() == where);
    if (eighthDown && !movedItself) sub->move(std::max(0, free.width() / 2), std::max(0, free.height() / 8));
    else if (placed) sub->move(where);
    else sub->move(std::max(0, free.width() / 2), std::max(0, free.height() / 2));
}

void bringToFront(Instance& inst) {
    QWidget* w = inst.widget;
    if (inst.sub) {
        if (w->isHidden()) w->show();
        if (inst.sub->isHidden()) inst.sub->show();
        if (area()) area()->setActiveSubWindow(inst.sub);
        inst.sub->raise();
    } else {
        w->show();
        w->raise();
        w->activateWindow();
    }
}

QWidget* runModal(const QString& name, QWidget* w) {
    // Over the main window, so it stays in front of it.
    if (!w->parentWidget()) {
        if (QWidget* top = topWindow()) {
            const Qt::WindowFlags flags = w->windowFlags() | Qt::Window | Qt::Dialog;
            w->setParent(top, flags);
        }
    }
    QPointer<QWidget> guard(w);
    QTimer::singleShot(0, w, [name, w] {
        if (modalHook()) modalHook()(name, w);
    });
    if (auto* d = qobject_cast<QDialog*>(w)) {
        d->exec();
    } else {
        QEventLoop loop;
        ModalLoopEnder ender(&loop);
        w->setWindowModality(Qt::ApplicationModal);
        w->installEventFilter(&ender);
        QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
        w->show();
        if (w->isVisible()) loop.exec(QEventLoop::DialogExec);
        if (guard) w->removeEventFilter(&ender);
    }
    // Closed: unloaded.  A window still on the screen was opened again from
    // inside its own loop and stays.
    if (guard && !guard->isVisible()) {
        instances().remove(name);
        guard->deleteLater();
    } else if (!guard) {
        instances().remove(name);
    }
    return guard.data();
}

}  // namespace

void registerWindow(const QString& name, Factory factory, Modality modality) {
    entries()[name] = Entry{std::move(factory), modality};
    session().windowRegistered();
}

bool isRegistered(const QString& name) { return entries().contains(name); }

QStringList registeredNames() {
    QStringList names = entries().keys();
    names.sort();
    return names;
}

Modality registeredModality(const QString& name) {
    auto it = entries().constFind(name);
    return it == entries().constEnd() ? Modality::Modeless : it->modality;
}

Factory registeredFactory(const QString& name) {
    auto it = entries().constFind(name);
    return it == entries().constEnd() ? Factory() : it->factory;
}

void unregisterWindow(const QString& name) { entries().remove(name); }

void setMdiArea(QMdiArea* a) {
    area() = a;
    // A window closing gives the front to the one active before it, as a
    // desktop's own windows do, not to the next one opened.
    if (a) a->setActivationOrder(QMdiArea::ActivationHistoryOrder);
}
QMdiArea* mdiArea() { return area(); }

QWidget* open(const QString& name) { return open(name, registeredModality(name)); }

namespace {

// Makes the window `name` on first use; `made` tells whether it was made now.
// A failure is thrown on.
Instance* loadInstance(const QString& name, const Factory& factory, bool& made) {
    made = false;
    if (Instance* inst = liveInstance(name)) return inst;
    QWidget* w = factory ? factory() : nullptr;
    if (!w) throw LoadError(91);  // no window came back
    made = true;
    if (w->objectName().isEmpty()) w->setObjectName(name);
    instances()[name] = Instance{w, nullptr, false};
    return &instances()[name];
}

// A window that failed while loading is not left half made; the message.
void loadFailed(const QString& name, bool made, const QString& errorTitle) {
    const int number = errorNumberOf(std::current_exception());
    if (made) {
        if (Instance* half = liveInstance(name)) discard(*half);
        instances().remove(name);
    }
    lastError() = number;
    showLoadError(number, errorTitle);
}

}  // namespace

QWidget* open(const QString& name, Modality how, const QString& errorTitle) {
    lastError() = 0;
    auto it = entries().constFind(name);
    if (it == entries().constEnd()) return nullptr;
    const Factory factory = it->factory;
    bool made = false;
    try {
        Instance* inst = loadInstance(name, factory, made);
        if (!inst->placed) {
            inst->placed = true;
            if (how == Modality::Modeless) {
                if (area()) placeInArea(name, inst->widget);
                else inst->widget->setAttribute(Qt::WA_DeleteOnClose);
            }
        }
        // A modal window already on the screen runs its loop already; one
        // that lives in the MDI area is only brought to the front.
        if (how == Modality::Modal && !inst->sub && !inst->widget->isVisible()) return runModal(name, inst->widget);
        bringToFront(*inst);
        return inst->widget;
    } catch (...) {
        loadFailed(name, made, errorTitle);
        return nullptr;
    }
}

QWidget* load(const QString& name) {
    lastError() = 0;
    auto it = entries().constFind(name);
    if (it == entries().constEnd()) return nullptr;
    const Factory factory = it->factory;
    bool made = false;
    try {
        return loadInstance(name, factory, made)->widget;
    } catch (...) {
        loadFailed(name, made, QString());
        return nullptr;
    }
}

int lastLoadError() { return lastError(); }

QWidget* find(const QString& name) {
    Instance* inst = liveInstance(name);
    return inst ? inst->widget.data() : nullptr;
}

void unload(const QString& name) {
    Instance* inst = liveInstance(name);
    if (!inst) return;
    QPointer<QWidget> w = inst->widget;
    QPointer<QMdiSubWindow> sub = inst->sub;
    const bool closed = sub ? sub->close() : w->close();
    if (!closed) return;
    instances().remove(name);
    if (sub) delete sub.data();
    if (w) delete w.data();
}

void unloadAll() {
    const QStringList names = instances().keys();
    for (const QString& n : names) {
        auto it = instances().find(n);
        if (it == instances().end()) continue;
        Instance inst = *it;
        instances().erase(it);
        if (inst.widget || inst.sub) discard(inst);
    }
}

QStringList visibleWindows() {
    QStringList out;
    const QStringList names = instances().keys();
    for (const QString& n : names) {
        Instance* inst = liveInstance(n);
        if (inst && inst->container() && inst->container()->isVisible() && !inst->widget->isHidden()) out << n;
    }
    out.sort();
    return out;
}

QStringList loadedWindows() {
    QStringList out;
    const QStringList names = instances().keys();
    for (const QString& n : names)
        if (liveInstance(n)) out << n;
    out.sort();
    return out;
}

void setModalShownHook(std::function<void(const QString&, QWidget*)> hook) { modalHook() = std::move(hook); }

QString loadErrorText(int number) {
    return QStringLiteral("Impossibile caricare il modulo. Chiudere le finestre aperte e ritentare. (") +
           QString::number(number) + QLatin1Char(')');
}

void showLoadError(int number, const QString& title) {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    ShowMessage(loadErrorText(number), MsgStop, title);
}

QPixmap backgroundPicture() { return pictureX(); }
void setBackgroundPicture(const QPixmap& picture) { pictureX() = picture; }

void applyWindowBackground(QWidget* window) {
    if (!window || G.param.rb.windowBackgroundStyle <= 0 || pictureX().isNull()) return;
    QPalette pal = window->palette();
    pal.setBrush(QPalette::Window, QBrush(pictureX()));
    window->setPalette(pal);
    window->setAutoFillBackground(true);
}

}  // namespace windows
