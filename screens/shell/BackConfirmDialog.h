// The quit dialog: leave the app, or stay.
#pragma once

#include "framework/DialogBase.h"

class BackConfirmDialog : public vantor::DialogBase {
public:
    ~BackConfirmDialog() override;
    // "layout/back_confirm_dialog.xml": "btn_close" and "btn_cancel" close the dialog, "btn_leave"
    // runs the quit sequence; the back key closes it, a touch outside does not.
    void makeContent() override;

    // Opens the dialog over the running scene (the incoming one during a transition) with no
    // enter delay; null when there is no scene.
    static BackConfirmDialog* open();
};
