#pragma once
// ELDOC: the issued documents of one type, all or those of a period, one
// grid row each with party, totals and shipping data; the grid can be
// copied into the spreadsheet.

#include "shared/Window.h"

#include <QMap>

class DateField;
class QLabel;
class QPushButton;
class QRadioButton;
namespace lists {
class GridView;
}

class ELDOC : public windows::Form {
    Q_OBJECT
public:
    explicit ELDOC(QWidget* parent = nullptr);

    // "OK": the period checked when one is asked for, then the list built.
    void ListDocuments();
    // "&Copia nel foglio el.": the grid as it stands into the spreadsheet.
    void CopyDocumentListToSpreadsheet();

    // The type options by name: "Option1", "Option2", "Option4", ...
    QMap<QString, QRadioButton*> types;
    QLabel* Label15;         // " Corrisp./Ric.fisc."
    QRadioButton* Option13;  // "Tutti"
    QRadioButton* Option14;  // "Dalla data:"
    DateField* text2;
    QLabel* Label1;  // "Alla data:"
    DateField* text3;
    QPushButton* command1;  // "&Copia nel foglio el."
    lists::GridView* Grid1;
    QPushButton* command2;  // "OK"
    QPushButton* Command3;  // "&Annulla"

    // The period of the last "OK" given with "Dalla data:".
    QString ListFromDate;
    QString ListToDate;

private:
    void clearList();
};
