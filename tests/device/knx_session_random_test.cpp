// Seeded random KNX exchanges, tick by tick on a virtual clock: a server
// whose replies come whole, split, late, with bytes too many, wrong or not at
// all, a connection that closes, a user who cancels, each at a random moment,
// and bytes that wait in the connection for a while before the event loop
// hands them over. The oracle is what the exchange promises its user, not
// how the session is built: every wait has a way out, so after each frame it
// sends and each time-out the exchange sends its next frame or ends within a
// bounded number of ticks; each frame is one the frame table allows after
// what came before it (the close frame after a cancel answered), arming the
// table's time-out; and it ends with a message that the run's events allow,
// a success once its last reply gave what it came for. A failure prints its
// seed and the shortest failing run.

#include "knx_random_world.h"

#include "image_fixture.h"

#include "devices/device_info.h"
#include "image/eeprom_layout.h"
#include "image/image_builder.h"
#include "io/settings.h"

#include <sstream>

namespace {

constexpr int Runs = 10000;

class KnxSessionRandomTest : public ImageTest {
protected:
    void SetUp() override
    {
        ImageTest::SetUp();
        UseDevice(43);
        FillFullProject(43);
        CompileWorkCopy();
        BuildImage(DeviceInfo);
        KNXPhysAdresse = 0x1101;
        image = ImageBytes(0, KnxImageSize);
    }
    QByteArray image;
};

TEST_F(KnxSessionRandomTest, EveryExchangeEndsWithAMessageItsEventsAllow)
{
    std::optional<KnxRandomRun> shortest;
    int failures = 0;
    for (uint32_t seed = 1; seed <= Runs; ++seed) {
        KnxRandomRun run = RunKnxScenario(KnxScenario::Generate(seed), image);
        if (run.Failure.empty())
            continue;
        ++failures;
        if (!shortest || run.Log.size() < shortest->Log.size())
            shortest = std::move(run);
    }
    if (shortest) {
        std::ostringstream text;
        text << failures << " of " << Runs << " runs failed; the shortest, seed " << shortest->Seed << ": "
             << shortest->Failure << "\n";
        for (const std::string& line : shortest->Log)
            text << "  " << line << "\n";
        ADD_FAILURE() << text.str();
    }
}

} // namespace
