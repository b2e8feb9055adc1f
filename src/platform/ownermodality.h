#pragma once

class QWidget;

/**
 * Makes a dialog modal to its owner window only, and keeps the keyboard with it while it is open. Qt blocks every
 * window of an application-modal dialog, the tray's icon on an XEmbed tray too, and the icon must stay able to
 * bring the dialog back; but the owner of a window-modal dialog takes the keyboard when the user clicks what the
 * dialog leaves of it in sight. Whatever makes the owner active gives the keyboard back to the dialog and raises
 * it, as a message box keeps it from Tocsin's other windows.
 */
void setModalToOwner(QWidget& dialog);
