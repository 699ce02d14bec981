// A dialog of the window model's tests that writes down the messages it is given, in order,
// and the fixture that runs it on the headless backend.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless/test_driver.h"
#include "platform/framework/framework.h"
#include "test_resources.h"

class ProbeDialog : public CDialog {
public:
    ProbeDialog() : CDialog(kProbeDialog) {}
    std::vector<std::string> log;
    int okCount = 0;
    // The tracking sizes it gives when asked; zero keeps the default.
    POINT minTrack{0, 0};
    POINT maxTrack{0, 0};

protected:
    int OnCreate(LPCREATESTRUCT cs) {
        log.push_back("create");
        return CDialog::OnCreate(cs);
    }
    BOOL OnInitDialog() override {
        log.push_back("initdialog");
        return CDialog::OnInitDialog();
    }
    void OnMove(int x, int y) {
        log.push_back("move " + std::to_string(x) + "," + std::to_string(y));
        CDialog::OnMove(x, y);
    }
    void OnSize(UINT type, int cx, int cy) {
        log.push_back("size " + std::to_string(type) + " " + std::to_string(cx) + "x" +
                      std::to_string(cy));
        CDialog::OnSize(type, cx, cy);
    }
    void OnActivate(UINT state, CWnd* other, BOOL minimised) {
        log.push_back("activate " + std::to_string(state) + (minimised ? " minimised" : ""));
        CDialog::OnActivate(state, other, minimised);
    }
    void OnTimer(UINT_PTR id) { log.push_back("timer " + std::to_string(id)); }
    void OnGetMinMaxInfo(MINMAXINFO* info) {
        if (minTrack.x) {
            info->ptMinTrackSize = minTrack;
        }
        if (maxTrack.x) {
            info->ptMaxTrackSize = maxTrack;
        }
    }
    void OnOK() override {
        ++okCount;
        CDialog::OnOK();
    }

    DECLARE_MESSAGE_MAP()
};

class WindowModelTest : public ::testing::Test {
protected:
    std::vector<std::string> Since(size_t mark) const {
        return std::vector<std::string>(dialog.log.begin() + static_cast<long>(mark),
                                        dialog.log.end());
    }
    void RunModal() {
        driver.RunProgram([this] { result = dialog.DoModal(); });
    }

    // The dialog outlives the driver, which ends the program still running in its loop.
    ProbeDialog dialog;
    platform::headless::TestDriver driver;
    INT_PTR result = -100;
};
