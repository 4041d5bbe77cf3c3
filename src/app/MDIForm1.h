#pragma once
// The main window: the multiple-document frame with its run-time menu bar,
// tool bar, status line (hint, fiscal year, company) and background; its load
// is the program's start sequence and its close is the exit with the backup
// reminder.

#include "app/Start.h"
#include "shared/Window.h"
#include "shared/records/ParametersRecord.h"

#include <QMainWindow>
#include <QPixmap>
#include <array>

class QLabel;
class QMdiArea;
class QMenuBar;
class QToolButton;

class MDIForm1 : public windows::Window<QMainWindow> {
    Q_OBJECT
public:
    explicit MDIForm1(QWidget* parent = nullptr);
    ~MDIForm1() override;

    // The start sequence.  False when the program ended during it.
    bool load(const app::StartSettings& settings, QWidget* splash = nullptr);

    // A command key of the menu bar, as its click delivers it.
    void DispatchMenuKey(const QString& key);
    // A tool-bar button, by Index.
    void Button_Click(int index);
    // The exit: question, backup reminder, archives closed, `www`, end.
    void ExitProgram();
    void RemindBackup();
    // Closes the five archives that stay open and writes `www`.
    void CloseMainArchives();
    // The windows of the program on the screen, this one included; left in
    // the shared counter WorkIndex too.
    int CountVisibleWindows();
    // Enables the menu items and buttons whose windows exist.
    void refreshAvailability();

    // True once the program has been ended.
    bool programEnded() const { return ended_; }

    QMenuBar* Menu1;
    QWidget* Picture5;                      // the tool bar strip
    std::array<QToolButton*, 22> Button{};  // by Index; 10, 11, 12, 17, 18 have none
    QMdiArea* MDIClient;
    QWidget* XPPanel3;  // the status line
    QLabel* Label1;     // hint
    QLabel* Label2;     // fiscal year
    QLabel* Label3;     // empty
    QLabel* Label4;     // company name
    std::array<QWidget*, 7> Line{};  // Line1 … Line6 at 1 … 6
    QPixmap Picture1;   // program background
    QPixmap Picture2, Picture3, Picture4;  // window backgrounds "Stile 1", "Stile 2", "Stile 3"
    QPixmap PictureX;   // the window background in force

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showYear(const QString& year);
    // What the parameters saved change on this window.
    void showParameters(const ParametersRecord& r);
    void buildToolBar();
    void buildStatusLine();
    void layoutStatusLine();
    void applyAppearance();
    void readParameters();
    void endProgram();
    void openWindow(const QString& name, bool modal, const QString& errorTitle);
    bool confirmOtherWindows();

    std::function<void()> ender_;
    bool ended_ = false;
};
