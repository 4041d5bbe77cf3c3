#pragma once
// REGVISUAL: the visual editor of positioned layouts ("Registrazione
// modulo"): an A4 page on which fields are placed, moved and resized with the
// mouse, a properties panel, the central rows block, a preview and the save,
// load and delete of a layout by name.

#include "layouts/FieldCodes.h"
#include "layouts/editors/EditorWindows.h"
#include "layouts/editors/Gestures.h"
#include "layouts/editors/PropertiesPanel.h"
#include "shared/Window.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGraphicsLineItem;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace print {
class PrintDocument;
class PrintPreview;
}

namespace layouts::editors {
class PageLabel;
}

class REGVISUAL : public windows::Form {
    Q_OBJECT
public:
    explicit REGVISUAL(QWidget* parent = nullptr);
    ~REGVISUAL() override;

    QTabWidget* TabPro1;
    QGraphicsView* ViewPort1;
    QGraphicsScene* page;
    // Properties panel: text1-3, text33, Option3-6, label100, Combo100,
    // text100, Combo1-4, Check1-4, the swatches Label5, Label9, Label10 with
    // command8, command1, Command2, combo250.
    layouts::editors::PropertiesPanel panel;
    QLabel* Label18;
    QPushButton* Command10;
    QCheckBox *check51, *check52, *check53, *Check54;
    QPushButton *Command5, *command6, *XPButton201, *Command7;
    QLineEdit *text51, *text52, *text53, *text54;
    QComboBox* Combo8;
    // Preview.
    print::PrintDocument* VS;
    print::PrintPreview* preview;
    QPushButton *Command15, *Command16, *Command17;
    // Name and commands.
    QComboBox* Combo5;
    QPushButton *Command12, *Command18, *Command14;

    // The layout held.
    const layouts::editors::EditorSlots& layout() const { return slots_; }
    bool slotInUse(int i) const { return slotInUse_[size_t(i)] != 0; }
    bool columnInUse(int c) const { return columnInUse_[size_t(c)] != 0; }
    int selectedField() const { return selectedField_; }
    int selectedColumn() const { return selectedColumn_; }
    const layouts::CodeWidthTable& codeWidths() const { return catalogue_.widths; }
    bool viewOnly() const { return viewOnly_; }

    // The labels of the page: field i (1-300) and column c (1-20), tops from
    // the top of the visible part of the page.
    layouts::editors::LabelBox fieldLabel(int i) const;
    layouts::editors::LabelBox columnLabel(int c) const;
    bool fieldLabelVisible(int i) const;
    bool columnLabelVisible(int c) const;
    QString fieldCaption(int i) const;
    QString columnCaption(int c) const;
    bool fieldLabelSelected(int i) const;
    bool redLineVisible() const;
    double scrollOffset() const;
    void setScrollOffset(double twips);

    // The mouse on a label, as the page delivers it (x, y in twips inside the
    // label): press, movement, release and the click after a release over it.
    void fieldMouseDown(int i, bool leftButton, double x, double y);
    void fieldMouseMove(int i, double x, double y);
    void fieldMouseUp(int i);
    void fieldClick(int i);
    void columnMouseDown(int c, bool leftButton, double x, double y);
    void columnMouseMove(int c, double x, double y);
    void columnMouseUp(int c);
    void columnClick(int c);

    // The routines of the window.
    void ClearEditorCanvas();
    void ClearLayoutModel();
    void FillLayoutNameList();
    void LoadType2Layout();
    void SaveType2Layout();
    void DeleteType2Layout();
    void InsertLayoutField();
    void DeleteSelectedField();
    void SendFieldToBack();
    void InsertCentralRows();
    void ShowFieldInPanel();
    void ShowColumnInPanel();
    void ApplyPanelToField();
    void ApplyPanelToColumn();
    void ClearSelectionMarks();
    void DrawLayoutCodes();
    void DrawLayoutFilled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildPanel(QWidget* tab);
    void buildBlock(QWidget* tab);
    void applyBoth();
    void fillReadouts(const layouts::editors::LabelBox& label);
    void mirrorSlot(int i);
    void checkBlockLimits(QLineEdit* box);
    void setFieldLabel(int i, const layouts::editors::LabelBox& b);
    void setColumnLabel(int c, const layouts::editors::LabelBox& b);
    void bringToFront(int i);
    void resetEntryAfterSaveOrDelete();
    layouts::editors::CentralBlockBoxes blockBoxes() const;
    layouts::editors::CentralBlockValues blockValues() const;
    void draw(layouts::editors::DrawMode mode);

    layouts::editors::EditorSlots slots_;
    std::array<qint16, 301> slotInUse_{};
    std::array<qint16, 31> columnInUse_{};
    std::vector<layouts::editors::PageLabel*> fieldLabels_;   // 1-300 (index 0 unused)
    std::vector<layouts::editors::PageLabel*> columnLabels_;  // 1-20
    QGraphicsLineItem* Line3 = nullptr;
    layouts::FieldCatalogueLists catalogue_;
    layouts::editors::MouseState mouse_;
    int selectedField_ = 0;
    int selectedColumn_ = 0;
    bool fillingFieldPanel_ = false;
    bool fillingColumnPanel_ = false;
    bool viewOnly_ = false;
    double frontZ_ = 1;
    double backZ_ = 0;
};
