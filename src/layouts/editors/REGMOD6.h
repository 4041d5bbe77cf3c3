#pragma once
// REGMOD6: asks the rows and columns of the centimetre grid that the older
// layout editor prints ("Stampa tracciato").

#include "shared/Window.h"

class QLineEdit;
class QPushButton;

class REGMOD6 : public windows::Dialog {
    Q_OBJECT
public:
    explicit REGMOD6(QWidget* parent = nullptr);

    QLineEdit* text1;  // "Righe:"
    QLineEdit* text2;  // "Colonne:"
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

    // The hand-over to the grid print: rows and columns of the grid; the
    // confirmation is G.WorkIndex (1 after "OK").
    static inline qint16 TraceGridRows = 0;
    static inline qint16 TraceGridColumns = 0;
};
