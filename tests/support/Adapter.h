#pragma once
// The test adapter of the program frame: starts the main window on a test
// data directory (without the program's main), triggers menu keys and tool-bar
// buttons as the operator would, lists the open windows and finds a window's
// controls by name.  Modal windows are met through handlers: each handler
// drives the window and closes it; a modal window without a handler is closed
// at once.

#include "app/MDIForm1.h"
#include "app/Start.h"
#include "shared/WindowRegistry.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Support.h"
#include "tests/support/Waits.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QHash>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QString>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <functional>
#include <memory>

namespace testsupport {

class FrameAdapter {
public:
    // `data` provides the data directory, the responder and the platform.
    // With `withRegister`, when the test data has a company, the company
    // register is made with that company ("Azienda di prova") so that the
    // start finds it.
    explicit FrameAdapter(TestData& data, bool withRegister = true);
    ~FrameAdapter();
    FrameAdapter(const FrameAdapter&) = delete;
    FrameAdapter& operator=(const FrameAdapter&) = delete;

    // The folder where the program looks for `rr`; by default the data
    // directory itself (so that no `rr` means that directory).
    void setProgramFolder(const QString& folder) { settings_.programFolder = folder; }
    QString programFolder() const { return settings_.programFolder; }
    // Writes `rr` in the program folder with `text` as its content.
    void writeRr(const QString& text);
    // The installation files a fresh data directory receives.
    void setInstallFolder(const QString& folder) { settings_.installFolder = folder; }

    // Runs the start sequence; false when it ended the program.
    bool start();
    MDIForm1* main() const { return frame_.get(); }
    // True once the program was ended (by the start or by the exit).
    bool ended() const { return ended_ || (frame_ && frame_->programEnded()); }

    // The operator's actions.  False when the item or button is not there or
    // is disabled (nothing is done then).
    bool trigger(const QString& key);
    bool clickButton(int index);
    // Closes the main window as with its close box.
    void closeMainWindow();
    // Whether a key's menu item or a button can be used now.
    bool isEnabled(const QString& key) const;
    bool isButtonEnabled(int index) const;

    // The windows of the registry that are on the screen, by name.
    QStringList openWindows() const;
    QWidget* window(const QString& name) const;
    // A control of a window by its name; "Name(3)" finds the element of a
    // control array whose "Index" is 3.  The main window is "MDIForm1".
    QWidget* control(const QString& window, const QString& name) const;
    template <class T> T* control(const QString& window, const QString& name) const {
        return qobject_cast<T*>(control(window, name));
    }

    // Modal windows: what to do when `name` opens modally (the handler must
    // close it); the names of the modal windows shown so far, in order.
    void onModal(const QString& name, std::function<void(QWidget*)> handler);
    QStringList modalShown() const { return modalShown_; }
    void forgetModalShown() { modalShown_.clear(); }

    // Registers a stand-in for the window `name` (a plain window with that
    // caption, or a dialog when modal); at the end the registration that
    // stood before comes back.
    void registerStandIn(const QString& name, windows::Modality modality);
    void registerWindow(const QString& name, windows::Factory factory, windows::Modality modality);

    // The operator going to another window of the main window's area and
    // back: a window "ALTRA" comes forward with the cursor in its field
    // "other", then `window` comes forward again.  False when either does
    // not come.
    bool visitAnotherWindow(QWidget* window);
    // The operator clicking into the field "other" of another window of the
    // area ("ALTRA", opened first as above if need be): that window comes
    // forward with the cursor there, `window` behind it.  False when the
    // cursor is not there.
    bool clickIntoAnotherWindow(QWidget* window);

    // Messages that no answer was queued for.
    QStringList unexpectedMessages() const { return unexpected_; }

private:
    TestData& data_;
    app::StartSettings settings_;
    std::unique_ptr<MDIForm1> frame_;
    bool ended_ = false;
    QHash<QString, std::function<void(QWidget*)>> modalHandlers_;
    QStringList modalShown_;
    struct Previous {
        windows::Factory factory;  // empty: the name was not registered
        windows::Modality modality;
    };
    QHash<QString, Previous> replaced_;
    QStringList unexpected_;
};

// The control `name` of the window `w`; without it the test cannot go on.
template <class T> T* Child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QLatin1String(name));
    if (!c) qFatal("no control %s", name);
    return c;
}

// Clicks `w` as the operator does and lets what the click starts happen.
inline void Click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
    Settle();
}

// Clicks the tab titled `title` of `tabs` as the operator does, and lets what
// the click starts happen; false when there is no such tab.
inline bool ClickTab(QTabWidget* tabs, const QString& title) {
    QTabBar* bar = tabs->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabText(i) == title) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
            Settle();
            return true;
        }
    return false;
}

// The name of the control that has the focus (empty when none has it).
inline QString FocusName() {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// A picture of `w`, for a person to look at, only when TAVRO_SHOTS names a
// folder to write it into.
inline void SaveImage(QWidget* w, const char* name) {
    const QString folder = qEnvironmentVariable("TAVRO_SHOTS");
    if (!folder.isEmpty()) w->grab().save(QDir(folder).filePath(QLatin1String(name)));
}

// The rows of a list or a grid as the operator sees them, read from its
// view's model whatever the view (a list, a grid, an item widget), with the
// calls of an item list: count(), item(row)->text(), setCurrentRow(row).
// count() reads every row a lazy model still holds.
class ViewRows {
public:
    explicit ViewRows(QWidget* view = nullptr);
    ViewRows* operator->() { return this; }
    const ViewRows* operator->() const { return this; }
    QAbstractItemView* view() const { return view_; }
    explicit operator bool() const { return view_ != nullptr; }

    int count() const;
    int rowCount() const { return count(); }
    int columnCount() const;
    QString text(int row, int column = 0) const;
    QStringList texts(int column = 0) const;  // every row's text in `column`
    QList<QStringList> rows() const;          // every row's cells
    QString headerText(int column) const;

    // One cell, as an item: ->text(), ->textAlignment().
    class Cell {
    public:
        Cell(const QModelIndex& index, const QItemSelectionModel* selection = nullptr)
            : index_(index), selection_(selection) {}
        const Cell* operator->() const { return this; }
        explicit operator bool() const { return index_.isValid(); }
        QString text() const;
        int textAlignment() const;
        bool isSelected() const { return selection_ && selection_->isSelected(index_); }

    private:
        QPersistentModelIndex index_;
        const QItemSelectionModel* selection_;
    };
    Cell item(int row, int column = 0) const;
    Cell currentItem() const;

    int currentRow() const;
    void setCurrentRow(int row);
    int rowSpan(int row, int column) const;

private:
    QAbstractItemView* view_;
};

// The program started on fresh test data for a window test, every message
// read back by the test (questions are answered from the responder's queue,
// the others need no answer).
class ProgramFrame {
protected:
    std::unique_ptr<TestData> data;
    std::unique_ptr<FrameAdapter> frame;

    void startFrame() {
        data = std::make_unique<TestData>();
        data->responder.onUnexpected = [](const RecordedMessage&) {};
        frame = std::make_unique<FrameAdapter>(*data);
        QVERIFY(frame->start());
        QApplication::setActiveWindow(frame->main());
        QVERIFY(QTest::qWaitForWindowActive(frame->main()));
    }
    void stopFrame() {
        windows::unloadAll();
        frame.reset();
        data.reset();
    }
    // The messages shown since the last call.
    QStringList messages() {
        const QStringList t = data->responder.texts();
        data->responder.clear();
        return t;
    }
    // The control `name` of the open window `window`; without it the test
    // cannot go on.
    template <class T> T* control(const QString& window, const char* name) {
        T* c = frame->control<T>(window, QLatin1String(name));
        if (!c) qFatal("no control %s.%s", qPrintable(window), name);
        return c;
    }
};

// The company register made with one company `code` named `name`, open on
// G.dataz with that record in its read buffer, as the company choice leaves it.
void MakeCompanyRegister(const QString& code, const QString& name);

}  // namespace testsupport
