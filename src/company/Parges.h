#pragma once
// Parges: the installation parameters and this workstation's network mode
// ("Parametri gestione"), on seven tabs.

#include "company/Parameters.h"

#include "shared/Window.h"

#include <functional>

class AmountField;
class FieldChecks;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace company {

// The stored parameters told to the session, whose parametersSaved the main
// window follows to show its status panel, back colour, tool bar and
// background picture.  A test may listen besides (nullptr removes it).
using MainWindowParametersHook = std::function<void(const ParametersRecord&)>;
void setMainWindowParametersHook(MainWindowParametersHook hook);
void ApplyParametersToMainWindow(const ParametersRecord& r);

// The colour dialog of "Colore di sfondo programma": true with the colour
// chosen (red in the low byte), false when cancelled.  nullptr puts the
// desktop's colour dialog back.
using ColourChooser = std::function<bool(qint32& colour)>;
void setColourChooser(ColourChooser chooser);

}  // namespace company

class Parges : public windows::Form {
    Q_OBJECT
public:
    explicit Parges(QWidget* parent = nullptr);

    QTabWidget* TabPro1;
    // "Ambiente"
    QCheckBox* Check10;
    QCheckBox* Check11;
    QCheckBox* Check12;
    QCheckBox* Check21;
    QCheckBox* Check3;
    QCheckBox* check60;
    QCheckBox* Check6;
    QLineEdit* text350;
    QPushButton* command3;
    QLabel* Label22;
    QPushButton* command8;
    QLineEdit* text100;
    QLineEdit* text800;
    QGroupBox* Frame2;
    QRadioButton* Option5;
    QRadioButton* Option6;
    QRadioButton* Option19;
    QRadioButton* Option20;
    QGroupBox* Frame3;
    QRadioButton* Option3;
    QRadioButton* Option4;
    // "Stampante"
    QComboBox* Combo77;
    QLineEdit* text50;
    QLineEdit* text51;
    QLineEdit* text801;
    QLineEdit* text802;
    QComboBox* Combo5;
    QGroupBox* Frame1;
    QRadioButton* Option10;
    QRadioButton* Option11;
    QCheckBox* check1;
    // "Contabile"
    AmountField* text1;
    QLineEdit* Text30;
    QCheckBox* check7;
    QCheckBox* Check33;
    // "Rete"
    QGroupBox* Frame4;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QLabel* Label28;
    QLabel* Label29;
    QPushButton* Command9;
    QLabel* Label2;
    // "Documenti"
    QListWidget* List2;
    QLineEdit* Text16;
    QPushButton* command6;
    QPushButton* command7;
    QComboBox* Combo7;
    QLabel* Label8;
    QLineEdit* TEXT901;
    QCheckBox* check70;
    QCheckBox* Check5;
    QCheckBox* Check4;
    // "Immagine"
    QCheckBox* Check17;
    QCheckBox* Check18;
    QCheckBox* Check19;
    QGroupBox* Frame5;
    QRadioButton* Option7;
    QRadioButton* Option8;
    QRadioButton* Option9;
    QLineEdit* TEXT700;
    QPushButton* Command11;
    // "Excel"
    QCheckBox* Check25;
    QLabel* Label32;
    QPushButton* Command12;

    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

    // Filling the window from the stored record and `rr`.
    void LoadParametersForm();
    // "OK".
    void SaveParameters();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildAmbiente();
    void buildStampante();
    void buildContabile();
    void buildRete();
    void buildDocumenti();
    void buildImmagine();
    void buildExcel();
    void applyStyle(double style);
    void showColour(qint32 colour);
    void showNetworkMode(bool network);
    void showEntries(const company::ParametersEntries& e);
    company::ParametersEntries entries() const;
    bool revenueAccountLeft();
    // The amount and the rate as the program reads them; false when the
    // text, though the field took it, is no number ("1.2.3").
    bool readRate(double& rate) const;
    // Adds `family` to the print fonts when the machine has it only under
    // another name, as a fixed-pitch font.
    void offerFixedPitchFamily(const QString& family);
    bool numberLeft(QLineEdit* field, bool readable, const QString& message);
    void lookUpRevenueAccount();
    void addPaymentType();

    QButtonGroup* styleGroup_;
    QButtonGroup* notesGroup_;
    QButtonGroup* orientationGroup_;
    QButtonGroup* networkGroup_;
    QButtonGroup* formatGroup_;
    FieldChecks* checks_;
    qint32 colour_ = 0;
    bool saving_ = false;
};
