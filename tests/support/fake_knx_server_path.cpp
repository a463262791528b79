/*
 * Gives tests the fake KNX server's path, fixed by a build macro.
 */
#include "fake_knx_server_path.h"

QString FakeKnxServerPath()
{
    return QStringLiteral(PLEXA_FAKE_KNX_SERVER);
}
