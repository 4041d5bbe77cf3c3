/*
 * A two-arrow spin control. Each click first emits spinUp or spinDown, then steps the value by one
 * only when that stays inside the bounds. setValue clamps its argument and emits valueChanged only
 * when the stored value really changes.
 */
#include "shared/print/SpinButton.h"

#include <QToolButton>
#include <algorithm>

namespace print {

SpinButton::SpinButton(QWidget* parent) : QWidget(parent) {
    up_ = new QToolButton(this);
    up_->setObjectName(QStringLiteral("up"));
    up_->setArrowType(Qt::UpArrow);
    up_->setFocusPolicy(Qt::NoFocus);
    down_ = new QToolButton(this);
    down_->setObjectName(QStringLiteral("down"));
    down_->setArrowType(Qt::DownArrow);
    down_->setFocusPolicy(Qt::NoFocus);
    connect(up_, &QToolButton::clicked, this, [this] {
        emit spinUp();
        if (value_ < maximum_) setValue(value_ + 1);
    });
    connect(down_, &QToolButton::clicked, this, [this] {
        emit spinDown();
        if (value_ > minimum_) setValue(value_ - 1);
    });
}

void SpinButton::setValue(int value) {
    // When the maximum is below the minimum, the range collapses to the minimum, and clamp's
    // bounds stay in order.
    const int v = std::clamp(value, minimum_, std::max(minimum_, maximum_));
    if (v == value_) return;
    value_ = v;
    emit valueChanged(value_);
}

void SpinButton::setMinimum(int minimum) {
    minimum_ = minimum;
    if (value_ < minimum_) setValue(minimum_);
}

void SpinButton::setMaximum(int maximum) {
    maximum_ = maximum;
    if (value_ > std::max(minimum_, maximum_)) setValue(maximum_);
}

void SpinButton::resizeEvent(QResizeEvent*) {
    const int h = height() / 2;
    up_->setGeometry(0, 0, width(), h);
    // The down arrow takes the remainder, so odd heights leave no gap: a height of 21 gives 10 and
    // 11.
    down_->setGeometry(0, h, width(), height() - h);
}

}  // namespace print
