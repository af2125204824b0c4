#pragma once
// The keys of a form's controls. In its edit fields Enter moves the focus on to the next
// control and Escape to the form's fixed button (usually Cancel), so Escape then Enter
// cancels; Enter on a focused button presses that button. A control reached by these keys
// shows its focus frame, as one reached by Tab does. Neither key closes the form or
// checks a field before the user has left it. A dialog may also send Escape from every
// control to its fixed button, and Alt never types into a field in any window. Enter in a
// dialog reopened presses its own default button, never one focused at its last closing.

#include <Qt>

class QAbstractButton;
class QDialog;
class QKeyEvent;
class QWidget;

namespace tav {

// Gives Control the focus as a key moves it, with the focus frame that Tab would show.
void KeyFocus(QWidget* control, Qt::FocusReason reason);
// A speed button of the design: a quick command beside a field ("Liter -> kWh", "»", the
// arrows of a factor), named as the design names it, with "SpeedButton" in its name. It takes
// no focus from Enter, which passes it by; Tab, its accelerator and the mouse still reach it.
bool IsSpeedButton(const QWidget* control);
// Enter's way on from Control: the next control in tab order that takes the focus, within
// Form (Control's window when none), passing group boxes, panels, speed buttons and the
// unchecked choices of a group Tab enters at its checked one; it gets the focus as from Tab.
// Every window moves on so from a field where its design names no fixed target.
void FocusNextByEnter(QWidget* control, QWidget* form = nullptr);
// Installs the keys on every line edit, spin box, combo box and push button inside Form
// (those there now).
void EditFieldKeys(QWidget* form, QWidget* fixedButton);
// For a form where Enter must never reach a default button: Enter on a radio button, check
// box or tool button of Form moves on as from a field (those there now); Escape as there.
void ChoiceEnterKeys(QWidget* form, QWidget* fixedButton);
// Only the buttons' part: Enter on a focused push button of Form presses it (those there now),
// for a form whose fields keep keys of their own.
void ButtonEnterKeys(QWidget* form);
// Escape from any control of Dialog (a grid, a button, a check box, a field) moves the focus
// to its fixed button, and Escape on that button closes the dialog as Cancel; one slip of
// the key never drops what was typed. A control that uses Escape itself (an open list)
// keeps it.
void EscapeToButton(QDialog* dialog, QAbstractButton* fixedButton);
// Alt with a key that is no accelerator never types into a field (a line edit, a spin box,
// an editable combo box, a text editor), in every window: Qt's fields would take the key's
// character as typed (Alt+2 wrote "2"). Ctrl+Alt still types, as AltGr comes so on some
// systems. Installed on the application when it starts, by this unit; true when the key
// event is one the rule keeps from Field.
bool AltKeyKeptFromField(const QWidget* field, const QKeyEvent& key);
// Installed the same way: every opening of a dialog, a kept one too, starts with the dialog's
// own default button as the default, whichever button held the focus when it last closed.

}  // namespace tav
