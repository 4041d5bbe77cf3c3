#pragma once
// The parametric list of customers or suppliers: the columns the operator
// ticks, printed one line per party.  sps and spsforn are this window configured.

#include "parties/PartyList.h"
#include "shared/Window.h"

#include <QMap>

class QCheckBox;
class QLabel;
class QPushButton;

class PartyListWindow : public windows::Form {
    Q_OBJECT
public:
    PartyListWindow(const char* name, const parties::ListConfig& cfg, QWidget* parent);

    // The line width of the ticked columns into Label13.
    void SumChosenColumnWidths();
    // "OK": the list in the preview or to the printer; the message when nothing is ticked.
    void PrintPartyList();
    // "Foglio": the same columns copied to the spreadsheet window.
    void CopyToSpreadsheet();
    QList<int> tickedColumns() const;

    QMap<int, QCheckBox*> Check2;  // by the column's index (0 to 10 and 13)
    QCheckBox* Check1;             // "Anteprima di stampa"
    QLabel* Label13;               // the line width
    QPushButton* command1;         // "OK"
    QPushButton* Command2;         // "&Annulla"
    QPushButton* Command3;         // "Foglio"

private:
    const parties::ListConfig& cfg_;
};
