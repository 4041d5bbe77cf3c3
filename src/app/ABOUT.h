#pragma once
// The about window: the program's name, version and file name, and four
// picture buttons: the help, a mail to support, the update check and a mail
// with a suggestion.

#include "shared/Window.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class ABOUT : public windows::Dialog {
    Q_OBJECT
public:
    explicit ABOUT(QWidget* parent = nullptr);

    QPlainTextEdit* text1;  // the legal notice
    QLabel* Label1;         // file name
    QLabel* Label2;         // version
    QLabel* Image1;         // help
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Image2;  // support mail
    QLabel* Label3;
    QLabel* Image3;  // update
    QLabel* Label5;
    QLabel* Image4;  // suggestion mail
    QLabel* Label4;
    QPushButton* command1;  // "OK"

    void Image1_Click();
    void Image2_Click();
    void Image3_Click();
    void Image4_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

namespace app {

// The help: an HTML page in the program folder, opened with the desktop's
// own viewer.
QString HelpFilePath();
// Opens the help; a help that cannot be opened is said so.
void ShowHelp();

// The mail links of the about window: the desktop's mail program opens a new
// message; nothing is sent by the program, and a failure is ignored.
QString SupportMailLink();
QString SuggestionMailLink();
void MailSupportRequest();
void MailSuggestion();

}  // namespace app
