#pragma once
// The application object and a recording message service for one test.

#include "platform/ui/Application.h"
#include "platform/ui/RecordingMessageService.h"

#include <gtest/gtest.h>

class UiTest : public ::testing::Test {
protected:
    ui::TApplication app;
    ui::TRecordingMessageService messages;
    ui::TMessageServiceScope scope{messages};
};
