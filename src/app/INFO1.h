#pragma once
// An information page on the publisher's other programs: a description with
// pictures in a view port that scrolls.  Esc closes it.

#include <QWidget>

class QScrollArea;
class QTextBrowser;

class INFO1 : public QWidget {
    Q_OBJECT
public:
    explicit INFO1(QWidget* parent = nullptr);

    QScrollArea* VSView1;  // the view port
    QTextBrowser* RichTextBox1;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
