#pragma once
// The application object and a recording message service for one test.

#include "platform/ui/Application.h"
#include "tests/support/RecordingMessageService.h"

#include <QString>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class UiTest : public ::testing::Test {
protected:
    ui::TApplication app;
    ui::TRecordingMessageService messages;
    ui::TMessageServiceScope scope{messages};
};
