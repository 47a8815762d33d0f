#pragma once
// The top-level window of a running dialog: turns Escape, the close button and the help
// keys into messages for the dialog instead of closing by itself.
#include <QDialog>
#include <QStringList>

#include <string>

namespace atlext {

class DialogState;

class DialogWindow : public QDialog {
public:
    DialogWindow() = default;
    DialogState* state = nullptr;
    // The template's tab order, applied once the dialog has built its controls.
    QStringList tabOrder;

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Builds a dialog window from a Designer template; its controls are named by their ids.
// Null when the template cannot be read.
DialogWindow* LoadDialogTemplate(const std::string& uiBytes);

} // namespace atlext
