#pragma once
// Where the company windows place themselves when they load.

class QWidget;

namespace company {

// Centres a dialog on its screen: left and top each half the difference of
// the screen's and the window's size (top an eighth with `topEighth`).
void CentreOnScreen(QWidget* w, bool topEighth = false);

}  // namespace company
