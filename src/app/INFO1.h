#pragma once
// An information page on the publisher's other programs: a description with
// pictures in a view port that scrolls.  Esc closes it.

#include "shared/Window.h"

class QScrollArea;
class QTextBrowser;

class INFO1 : public windows::Form {
    Q_OBJECT
public:
    explicit INFO1(QWidget* parent = nullptr);

    QScrollArea* VSView1;  // the view port
    QTextBrowser* RichTextBox1;
};
