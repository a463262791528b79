#pragma once

#include <QString>

// The stand-in KNX server program built beside the tests.
QString FakeKnxServerPath();
