#pragma once

class QDialog;
class QDialogButtonBox;
class QPushButton;

// The "Ok" button that closes a dialog: its default button, named for tests and assistive tools.
QPushButton* makeOkButton(QDialog* dialog);

// The same button alone in a button box, for dialogs whose only answer is "Ok".
QDialogButtonBox* makeOkButtonBox(QDialog* dialog);
