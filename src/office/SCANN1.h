#pragma once
// SCANN1: shows the stored page images of one registered document page by
// page, with zoom and quarter turn, and prints the page as its file holds it;
// it also opens any image file.

#include "office/PageImageWindows.h"
#include "shared/Window.h"

#include <QImage>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace print {
class SpinButton;
}

class SCANN1 : public windows::Form {
    Q_OBJECT
public:
    explicit SCANN1(QWidget* parent = nullptr);

    QLineEdit* text1;         // "Percorso"
    QPushButton* command11;   // "Sfoglia"
    QRadioButton* Option1;    // "Acquisto"
    QRadioButton* Option2;    // "Vendita"
    QLineEdit* text3;         // "Numero:"
    QLineEdit* text2;         // hidden: the series digit, 0
    QPushButton* Command2;    // "OK"
    print::SpinButton* Spin2; // the page; its maximum is the page count
    QLabel* Label1;           // page "/" count
    QLabel* Label4;           // "Pagina"
    office::PageDisplay* Lead1;
    print::SpinButton* CSSpin1;
    QLabel* Label8;           // the zoom factor
    QPushButton* Command9;    // "Ruota"
    QPushButton* Command3;    // "Ap&ri"
    QPushButton* Command4;    // "S&tampa"
    QPushButton* command1;    // "&Annulla"
    QLabel* Image1;           // hidden: the print copy, the page as read from its file

    // The page as the print receives it.
    const QImage& printCopy() const { return printCopy_; }

private:
    void ok();
    void ShowDocumentPages();
    void pageChanged(int page);
    void openFile();
    void printPage();
    // The page of `file` into the display and the print copy; false when it
    // cannot be read.
    bool load(const QString& file);
    QString prefix() const;

    office::DocumentFields fields_;
    QImage printCopy_;
    bool pagerReady_ = false;
};
