#pragma once
// The program's own message window: a text, a picture and OK or SI/NO buttons.

#include "shared/Window.h"

class QLabel;
class QPushButton;

class MESSAGG : public windows::Dialog {
    Q_OBJECT
public:
    explicit MESSAGG(QWidget* parent = nullptr);
    // Lays the window out for the message held in the shared values.
    void load();

    QLabel* Label1;
    QLabel* Label2;  // hidden: measures the text's longest line
    QPushButton* command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QLabel* Image1;  // exclamation
    QLabel* Image2;  // information
    QLabel* Image3;  // question
    QLabel* Image4;  // stop

    // The width band chosen by the last load: 0 to 3.
    int band() const { return band_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    int band_ = 0;
};

// Installs the message window as what ShowMessage shows.
void InstallMessageWindow();
