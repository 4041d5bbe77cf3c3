#pragma once
// The sheet control of the spreadsheet window: a grid of cells the operator
// types into, with the operations the window, its dialogs, the cell menu and
// the report windows use.  Rows and columns count from 1; sizes are twips.

#include "shared/spreadsheet/Sheet.h"

#include <QTableView>
#include <vector>

namespace sheet {

class SheetModel;

class SheetView : public QTableView {
    Q_OBJECT
public:
    explicit SheetView(QWidget* parent = nullptr);
    ~SheetView() override;

    const Sheet& sheet() const { return sheet_; }

    // Cell contents.  Texts and numbers written here are the program's
    // fill and do not count as the operator's changes.
    void setText(int r, int c, const QString& text);
    QString text(int r, int c) const;  // as shown
    void setNumber(int r, int c, double value);
    void setFormula(int r, int c, const QString& formula);
    // The references of the current selection ("A1:A3", ranges joined by ",").
    QString selectionText() const;

    // Selection and cursor.
    Range selection() const;  // the first range selected, else the cursor cell
    void setSelection(int r1, int c1, int r2, int c2);
    void activeCell(int& r, int& c) const;
    void setActiveCell(int r, int c);

    // Formats of the selected cells.
    QString numberFormat() const;  // of the first cell of the selection
    void setNumberFormat(const QString& format);
    void setFont(const QString& name, double size, bool bold, bool italic, bool underline, bool strike, QRgb colour,
                 bool outline = false, bool shadow = false);
    void setBold(bool bold);
    void setDefaultFont(const QString& name, double size);
    void setAlignment(int horizontal, bool wrap, int vertical, int rotation);
    // Border lines: `outline` around the selection, the four sides on every
    // selected cell; -1 leaves a side as it is.  `shade` is not used.
    void setBorder(int outline, int left, int right, int top, int bottom, int shade, QRgb outlineColour,
                   QRgb leftColour, QRgb rightColour, QRgb topColour, QRgb bottomColour);
    void setPattern(int pattern, QRgb foreground, QRgb background);

    // Clears a range (-1 for all four bounds: the whole sheet); kind 1
    // contents and formats, 2 formats, 3 contents.
    void clearRange(int r1, int c1, int r2, int c2, int kind);
    bool sortRange(int r1, int c1, int r2, int c2, bool byRows, int key);

    int rowHeight(int r) const { return sheet_.rowHeight(r); }
    int colWidth(int c) const { return sheet_.colWidth(c); }
    void setRowHeight(int r1, int r2, int twips, bool defaultOption = false);
    void setColWidth(int c1, int c2, int twips, bool defaultOption = false);
    // Fits the widths of columns c1…c2 to the texts of rows r1…r2.
    void autoFitColumns(int r1, int c1, int r2, int c2, bool defaultOption = true);

    // At the selection: 1 shifting sideways, 2 vertically, 3 whole rows, 4 whole columns.
    void insertCells(int mode);
    void deleteCells(int mode);

    void cutSelection();
    void copySelection();
    void pasteSelection();
    // The font dialog for the selection; false when cancelled.
    bool fontDialog();

    // Workbook files.
    bool read(const QString& path, QString* error = nullptr);
    bool write(const QString& path, QString* error = nullptr) const;
    // Prints on the platform's printer (its dialog first when asked); false
    // when the dialog was cancelled or the printer failed.
    bool print(bool showDialog);

    // Print settings.
    QString printHeader() const { return sheet_.printHeader; }
    QString printFooter() const { return sheet_.printFooter; }
    bool printLandscape() const { return sheet_.landscape; }
    bool printGridLines() const { return sheet_.printGrid; }
    void setPrintHeader(const QString& t) { sheet_.printHeader = t; }
    void setPrintFooter(const QString& t) { sheet_.printFooter = t; }
    void setPrintLandscape(bool on) { sheet_.landscape = on; }
    void setPrintGridLines(bool on) { sheet_.printGrid = on; }

    bool showGridLines() const { return sheet_.showGrid; }
    void setShowGridLines(bool on);
    int zoom() const { return sheet_.zoom; }
    void setZoom(int percent);
    QString title() const { return sheet_.title; }
    void setTitle(const QString& t) { sheet_.title = t; }
    QString sheetName() const { return sheet_.sheetName; }
    void setSheetName(const QString& n) { sheet_.sheetName = n; }

    // Ends the edit of the cell being typed, as leaving it does: what was
    // typed goes into the cell.
    void commitEdit();

    int lastRow() const { return sheet_.lastRow(); }
    int lastCol() const { return sheet_.lastCol(); }

signals:
    // The operator changed the content of cells.
    void contentChanged();
    void rightButtonPressed(const QPoint& globalPos);
    // F5 on a cell: the account lookup.
    void lookupRequested(int row, int col);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class SheetDelegate;
    void applySizes();
    void sheetChanged();  // repaint after a change of the sheet
    Range clampToSheet(const Range& r) const;
    Sheet sheet_;
    SheetModel* model_;
    bool applyingSizes_ = false;
    int sizedRows_ = 0;  // rows up to here may have a size of their own on screen
    // What the last copy put on the clipboard, to paste it with its formats.
    struct Clip {
        QString text;
        int rows = 0, cols = 0;
        std::vector<std::pair<Pos, Cell>> cells;  // relative positions from 0
    } clip_;
};

}  // namespace sheet
