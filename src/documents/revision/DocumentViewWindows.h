#pragma once
// What the two read-only document views share: the row list under its
// column heading, the two lines of totals and the transport panel laid over
// the list, filled from a stored document; the right mouse button that shows
// and hides the panel, and Esc that hides it before the window closes.

#include "shared/records/DocumentRecord.h"

#include <QObject>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QFrame;
class QLabel;
class QWidget;
namespace lists {
class ListView;
}

namespace documents {

class DocumentViewBody : public QObject {
    Q_OBJECT
public:
    // Builds the controls on `window`, `top` twips down; the panel is named
    // `panelName`.  With `panelToggles` the right button on the panel itself
    // shows and hides it too.
    DocumentViewBody(QWidget* window, int top, const char* panelName, bool panelToggles);

    // Empties the list and the values (the withholding's visibility and the
    // panel stay as they are).
    void clear();
    // Appends the rows of `d` to the list and sets the values it holds.
    void show(const DocumentRecord& d);

    // 1 panel hidden, 2 shown.
    int transportPanelState() const { return panelState_; }
    void togglePanel();
    // Esc: hides a shown panel and answers true; false when it was hidden.
    bool hidePanel();

    // The room the body takes, in twips, from `top` down.
    static constexpr int kWidth = 10500;
    static constexpr int kHeight = 5880;

    QLabel* Label10;  // column heading
    lists::ListView* List1;
    QLabel* Label11;  // "Tot.merce:"
    QLabel* Label12;
    QLabel* Label28;  // "Sc. cassa:"
    QLabel* Label27;
    QLabel* Label24;  // "Imp.:"
    QLabel* Label21;
    QLabel* Label25;  // "Iva:"
    QLabel* Label22;
    QLabel* Label26;  // "Totale "
    QLabel* Label23;
    QLabel* Label900;  // "Importo r.a.:"
    QLabel* Label901;
    QFrame* panel;     // the transport panel
    QLabel* Label29;   // "Porto:"
    QLabel* Label30;   // "A mezzo:"
    QLabel* Label31;   // "Vettore:"
    QLabel* Label32;   // "N. colli:"
    QLabel* Label33;   // "Peso netto:"
    QLabel* Label34;   // "Peso lordo:"
    QLabel* Label35;   // "Data:"
    QLabel* Label36;   // "Ora:"
    QLabel* Label37;   // carriage
    QLabel* Label38;   // transport by
    QLabel* Label39;   // carrier
    QLabel* Label40;   // packages
    QLabel* Label41;   // net weight
    QLabel* Label42;   // gross weight
    QLabel* Label43;   // transport date
    QLabel* Label44;   // transport time

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRows();

    QWidget* window_;
    bool panelToggles_;
    int panelState_ = 1;
    // The rows listed, each a stored document's row: a document shown twice
    // without clearing lists its rows twice.
    std::vector<std::pair<std::shared_ptr<const DocumentRecord>, int>> rows_;
};

}  // namespace documents
