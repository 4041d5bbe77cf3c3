#pragma once
// ricercam7: the advanced article lookup.  Every article in which a typed
// text occurs in one of the ticked fields, with the columns ticked; the code
// of the row chosen goes back to the article field that opened it.  The
// ticks and the three price lists are kept in ricm.dat and ricm2.dat.

#include "shared/Window.h"
#include "warehouse/AdvancedLookup.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
namespace lists {
class GridView;
}

class ricercam7 : public windows::Dialog {
    Q_OBJECT
public:
    explicit ricercam7(QWidget* parent = nullptr);

    QLabel* Label2;                                         // "Testo da ricercare"
    QLineEdit* text1;                                       // the text searched
    QLabel* Image2;                                         // "Ricerca nei campi:"
    std::array<QCheckBox*, warehouse::kSearchFields> Check{};  // Check1 … Check6
    QLabel* Image1;                                         // "Visualizza"
    std::array<QCheckBox*, 14> Checkx{};                    // entries 1 to 13
    QComboBox *Combo1, *Combo2, *Combo3;
    lists::GridView* XPLV1;

    // Fills the list with the articles the text finds.
    void SearchArticles();
    // The row chosen: its code goes back and the window closes.
    void chooseRow(int row);

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void BuildSearchColumns();
    void HideUntickedColumns();
    void LoadSearchSettings();
    void SaveSearchSettings();
    warehouse::AdvancedLookupSettings settings() const;
    std::array<QComboBox*, 3> choosers() const { return {Combo1, Combo2, Combo3}; }
    QString searchedText_;  // the text of the last search started by Enter
    bool searchedByEnter_ = false;
};
