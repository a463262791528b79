#pragma once

#include "io/clock.h"
#include "io/locale_facts.h"
#include "project_globals_guard.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Base fixture of every test that touches files, the clock, the locale or
// the project globals: a fresh temporary HOME with XDG_CONFIG_HOME and
// XDG_DATA_HOME inside it, a fixed clock (2025-06-15 10:30:00 unless a test
// sets another) and fixed locale facts ('.' decimal, ',' thousands and list
// separator, "HH:mm:ss"). Everything is restored afterwards, the project's
// global records and editing cells included.
class PlexaTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString TempPath(const QString& name) const;
    QString ConfigHome() const;
    void SetToday(const QDate& date, const QTime& time = QTime(10, 30));

    std::unique_ptr<QTemporaryDir> tempDir_;
    std::unique_ptr<ProjectGlobalsGuard> globals_;
    std::shared_ptr<FixedClock> clock_;

private:
    QByteArray oldHome_, oldConfig_, oldData_;
};

// Writes bytes to a file below the test folder and returns its path.
QString WriteTestFile(const QString& path, const QByteArray& content);
QByteArray ReadTestFile(const QString& path);
