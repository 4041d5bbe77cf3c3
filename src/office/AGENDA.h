#pragma once
// AGENDA: the diary, one page a day for the current user, with a calendar,
// search and print; every change of the page is stored at once.

#include "shared/Table.h"
#include "shared/Window.h"
#include "shared/records/DiaryRecord.h"

class QCalendarWidget;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTextEdit;
class QToolButton;

class AGENDA : public windows::Form {
    Q_OBJECT
public:
    explicit AGENDA(QWidget* parent = nullptr);

    QCalendarWidget* CSCalendar1;
    QScrollBar* HPScroll;
    QTextEdit* RichTextBox1;
    QToolButton* XPButton203;  // "Font e colore"
    QToolButton* XPButton201;  // "Allinea a sinistra"
    QToolButton* XPButton202;  // "Centra"
    QToolButton* XPButton204;  // "Allinea a destra"
    QToolButton* XPButton206;  // "Stampa"
    QToolButton* XPButton207;  // "Data odierna"
    QLineEdit* text1;
    QToolButton* XPButton2013;  // "Ricerca indietro"
    QToolButton* XPButton2012;  // "Ricerca avanti"
    QPushButton* command1;      // hidden: creates the archive when it is missing

    // Stores the page under the current day.
    void registragg();
    qint32 currentDay() const { return currentDay_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void LoadDiaryDay();
    void showPage(const QString& richText);
    void align(Qt::Alignment a);
    void chooseFont();
    void printDay();
    void goToToday();
    void search(bool forward);
    void createArchive();

    Table<DiaryRecord> gg_{"gg"};
    qint32 currentDay_ = 0;
    bool closed_ = false;
};
