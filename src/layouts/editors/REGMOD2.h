#pragma once
// REGMOD2: the older editor of positioned layouts ("Registrazione modulo
// (Tipo 2)"): elements and lines set by number, the central rows block column
// by column, previews, a centimetre grid print, and the one command that
// creates the layout archives.  No menu opens it: it is opened by name.

#include "layouts/FieldCodes.h"
#include "layouts/editors/EditorWindows.h"
#include "layouts/editors/PropertiesPanel.h"
#include "shared/Window.h"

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
class SpinButton;
}  // namespace print

class REGMOD2 : public windows::Form {
    Q_OBJECT
public:
    explicit REGMOD2(QWidget* parent = nullptr);

    QTabWidget* TabPro1;
    // "Campi testa/coda".
    print::SpinButton* CSSpin1;
    QLabel* Label13;
    QRadioButton *Option1, *Option2;
    // Option3-6, text1-3, text33, Combo1-4, Check1-4, the swatches Label5,
    // Label9, Label10 with command8, command1, Command2, label100, Combo100,
    // text100, combo250.
    layouts::editors::PropertiesPanel elementPanel;
    QLabel* Label11;
    QPushButton* Command4;
    QLineEdit *text11, *text12, *text13, *text14, *text15;
    QPushButton *Command5, *command6;
    // "Campi righe centrali".
    QLineEdit *text51, *text52, *text53, *text54;
    QComboBox* Combo8;
    QLabel* Label18;
    QPushButton* Command10;
    QGroupBox* Frame6;
    print::SpinButton* CSSpin2;
    // In Frame6: text55, Combo10, Combo9, Check8, Check7, Check6, the swatches
    // Label21, Label17 with command11, Command9, Combo7, Option8, Option7,
    // Label16, Combo6, text56.
    layouts::editors::PropertiesPanel columnPanel;
    QPushButton* Command7;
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
    layouts::editors::CentralBlockBoxes blockBoxes() const;
    layouts::editors::CentralBlockValues blockValues() const;
    void draw(layouts::editors::DrawMode mode);

    layouts::editors::EditorSlots slots_;
    layouts::FieldCatalogueLists catalogue_;
    int stepDirection_ = 0;  // the arrow that changed the element number, while it does
};
