#pragma once

#include "editor/editorcontrols.h"

class QLabel;
class QPushButton;
class QWidget;

/**
 * The main window's controls, laid out on it at the places, sizes and names of the design, named for assistive
 * technology and in the tab order, with the window's own size and font; the window keeps them, and the editor
 * works on its share.
 */
struct MainWindowControls
{
    explicit MainWindowControls(QWidget& form);

    EditorControls editor;
    QPushButton* cmdHide = nullptr;
    QPushButton* cmdExit = nullptr;
    /** Below the window's visible area: the day last seen, as the engine hands it over. */
    QLabel* lblHIDDENdateTODAY = nullptr;
    QWidget* pichook = nullptr;

private:
    void createControls(QWidget& form);
    void nameForAssistiveTechnology(QWidget& form);
    void arrangeTabOrder();
};
