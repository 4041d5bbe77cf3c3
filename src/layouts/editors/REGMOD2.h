#pragma once
// REGMOD2: the older editor of positioned layouts ("Registrazione modulo
// (Tipo 2)"): elements and lines set by number, the central rows block column
// by column, previews, a centimetre grid print, and the one command that
// creates the layout archives.  No menu opens it: it is opened by name.

#include "layouts/FieldCodes.h"
#include "layouts/editors/EditorWindows.h"
#include "shared/Window.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace print {
class PrintDocument;
class PrintPreview;
}
namespace print {
class SpinButton;
}

class REGMOD2 : public windows::Form {
    Q_OBJECT
public:
    explicit REGMOD2(QWidget* parent = nullptr);

    QTabWidget* TabPro1;
    // "Campi testa/coda".
    print::SpinButton* CSSpin1;
    QLabel* Label13;
    QRadioButton *Option1, *Option2, *Option3, *Option4, *Option5, *Option6;
    QLineEdit *text1, *text2, *text3, *text33;
    QComboBox *Combo1, *Combo2, *Combo3, *Combo4;
    QCheckBox *Check1, *Check2, *Check3, *Check4;
    QLabel *Label5, *Label9, *Label10, *Label11;
    QPushButton *command8, *command1, *Command2, *Command4;
    QLabel* label100;
    QComboBox* Combo100;
    QLineEdit* text100;
    QComboBox* combo250;
    QLineEdit *text11, *text12, *text13, *text14, *text15;
    QPushButton *Command5, *command6;
    // "Campi righe centrali".
    QLineEdit *text51, *text52, *text53, *text54;
    QComboBox* Combo8;
    QLabel* Label18;
    QPushButton* Command10;
    QGroupBox* Frame6;
    print::SpinButton* CSSpin2;
    QLineEdit* text55;
    QComboBox *Combo10, *Combo9, *Combo7, *Combo6;
    QCheckBox *Check8, *Check7, *Check6;
    QLabel *Label21, *Label17, *Label16;
    QPushButton *command11, *Command9, *Command7;
    QRadioButton *Option8, *Option7;
    QLineEdit* text56;
    // "Anteprima".
    print::PrintDocument* VS;
    print::PrintPreview* preview;
    QPushButton *Command15, *Command16, *Command17;
    // Name and commands.
    QComboBox* Combo5;
    QPushButton *Command12, *Command19, *Command14, *Command18, *Command13;

    const layouts::editors::EditorSlots& layout() const { return slots_; }
    const layouts::CodeWidthTable& codeWidths() const { return catalogue_.widths; }

    void ClearLayoutModel() { slots_.clear(); }
    void ClearFieldEntry();
    void FillLayoutNameList();
    void LoadType2Layout();
    void SaveType2Layout();
    void DeleteType2Layout();
    void CreateType2LayoutArchives();
    void ShowElementSlot();
    void StoreElementSlot();
    void DeleteElementSlot();
    void ShowColumnSlot();
    void StoreColumnSlot();
    void DrawLayoutCodes();
    void DrawLayoutFilled();
    void PrintLayoutGrid();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildElements(QWidget* tab);
    void buildBlock(QWidget* tab);
    void kindControls(bool field);
    void elementContent(bool code);
    void columnContent(bool code);
    void picturesTicked();
    layouts::editors::CentralBlockValues blockValues() const;
    void draw(layouts::editors::DrawMode mode);
    void colour(QPushButton* button, QLabel* swatch, bool focusCancelFirst);

    layouts::editors::EditorSlots slots_;
    layouts::FieldCatalogueLists catalogue_;
    int stepDirection_ = 0;  // the arrow that changed the element number, while it does
};
