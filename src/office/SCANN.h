#pragma once
// SCANN: acquires the paper pages of a registered document from a scanner,
// one page at a time, and stores each as the page image file of its
// document; opened from the menu, or after a registration for the document
// just registered.

#include "office/PageImageWindows.h"
#include "office/PageImages.h"
#include "shared/Window.h"

#include <QPointer>
#include <QThread>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace print {
class SpinButton;
}

class SCANN : public windows::Dialog {
    Q_OBJECT
public:
    explicit SCANN(QWidget* parent = nullptr);
    ~SCANN() override;

    QComboBox* Combo1;        // the scanner's sources ("Twain device")
    QLineEdit* text1;         // "Percorso"
    QPushButton* command11;   // "Sfoglia"
    QRadioButton* Option1;    // "Acquisto"
    QRadioButton* Option2;    // "Vendita"
    QLineEdit* text3;         // "Numero:"
    QLineEdit* text2;         // hidden: the series digit, 0
    QComboBox* Combo2;        // "Numero pagine totali:"
    QLineEdit* text50;        // hidden: the page the next store writes
    QLabel* Label4;           // "Pagina" and the page
    office::PageDisplay* Lead1;
    print::SpinButton* CSSpin1;
    QLabel* Label8;           // the zoom factor
    QPushButton* Command13;   // "Acq&uisisce"
    QPushButton* Command12;   // "&Registra"
    QPushButton* Command9;    // "Ruota"
    QPushButton* command1;    // "&Annulla"

    // Whether the scanner's sources are in `Combo1`: they are listed on a
    // thread of their own when the window opens, so that the window shows
    // at once; `sourcesListed` is emitted when they are in.
    bool hasSources() const { return sourcesIn_; }

signals:
    void sourcesListed();

protected:
    void closeEvent(QCloseEvent* e) override;
    void done(int result) override;

private:
    void acquire();
    void store();
    void showCurrentPage();
    void listSources();
    void takeSources();

    office::DocumentFields fields_;
    office::PageAcquisition pages_;
    // The listing under way and what it found.
    QPointer<QThread> listing_;
    std::shared_ptr<QStringList> listed_;
    bool sourcesIn_ = false;
};
