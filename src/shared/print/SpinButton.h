#pragma once
// A spin control: an up and a down arrow, one above the other.  Each arrow
// reports its press; a spinner that keeps a value also steps it by one within
// its bounds.

#include <QWidget>

class QToolButton;

namespace print {

class SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(QWidget* parent = nullptr);

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

    int value() const { return value_; }
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    // The value is kept within the bounds; a change is reported.
    void setValue(int value);
    void setMinimum(int minimum);
    void setMaximum(int maximum);

signals:
    void spinUp();
    void spinDown();
    void valueChanged(int value);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QToolButton* up_;
    QToolButton* down_;
    int value_ = 0;
    int minimum_ = 0;
    int maximum_ = 0;
};

}  // namespace print
