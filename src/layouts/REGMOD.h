#pragma once
// REGMOD: creates, changes and deletes character-grid layouts
// ("Registrazione modulo (Tipo 1)").
#include "shared/Window.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QToolButton;
namespace print {
class SpinButton;
}

class REGMOD : public windows::Form {
    Q_OBJECT
public:
    explicit REGMOD(QWidget* parent = nullptr);

    void LoadType1Layout();   // leaving the name
    void SaveType1Layout();   // "&Registra"
    void DeleteType1Layout(); // "&Elimina"
    void PlaceFieldCode(const QString& item);

    QComboBox* Combo1;  // the layout name
    QLabel* Label5;
    QLineEdit* text2;  // "Colonne:"
    QLineEdit* text3;  // "Righe di testa:"
    QLineEdit* text4;  // "Righe centrali:"
    QLineEdit* text5;  // "Righe di coda:"
    QListWidget* List1;  // codes by description
    QListWidget* List2;  // codes by code
    QToolButton* CSCmdBtn1;
    QScrollArea* VSViewPort1;
    QLineEdit* RTESTA;
    QLineEdit* RCENTRO;
    QLineEdit* RCODA;
    std::array<QLabel*, 7> LAB{};  // LAB1 to LAB6, the rulers
    print::SpinButton* Spin1;
    QLabel* Label1;
    print::SpinButton* Spin3;
    QLabel* Label3;
    QPushButton* command1;  // "&Registra"
    QPushButton* Command4;  // "&Elimina"
    QPushButton* Command2;  // "&Annulla"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearWindow();
    void fillNames();
    void setLineLength(int length);
    void setLine(QLineEdit* box, const QString& text);
    bool leaveCount(QLineEdit* field);

    std::array<QString, 51> workingHeaderLines_{};
    std::array<QString, 51> workingFooterLines_{};
    int insertTarget_ = 0;
    bool loadingLayout_ = false;
    int codeListToggle_ = 0;
    int lineLength_ = 0;  // 0: no limit
};
