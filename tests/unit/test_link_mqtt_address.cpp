#include "mqtt_address.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace plclink {
namespace {

using testing::AllOf;
using testing::HasSubstr;

/// Scheme, user, host, port, plant and machine, or what is wrong.
std::string Read(const base::Result<MqttAddress>& address)
{
    if (!address) {
        return address.Message();
    }
    return std::string(address->isEncrypted ? "mqtts" : "mqtt") + ' ' + address->user + ' ' +
           address->host + ' ' + std::to_string(address->port) + ' ' + address->plant + ' ' +
           address->machine;
}

TEST(MqttAddress, NamesAMachineBehindABroker)
{
    EXPECT_EQ(
        Read(ParseMqttAddress("mqtts://press7@broker/hall1/press7")),
        "mqtts press7 broker 8883 hall1 press7");
    EXPECT_EQ(
        Read(ParseMqttAddress("mqtt://[::1]:1884/hall-1/press_7.b")),
        "mqtt  ::1 1884 hall-1 press_7.b");
    EXPECT_EQ(Read(ParseMqttAddress("mqtt://127.0.0.1/a/b")), "mqtt  127.0.0.1 1883 a b");
}

TEST(MqttAddress, NamesAPlant)
{
    EXPECT_EQ(
        Read(ParseMqttPlant("mqtts://service@broker:9000/hall1")),
        "mqtts service broker 9000 hall1 ");
    EXPECT_THAT(Read(ParseMqttPlant("mqtts://service@broker/hall1/press7")), HasSubstr("too much"));
}

TEST(MqttAddress, TellsWhatIsWrongAndTheRightForm)
{
    const auto expectWrong = [](const std::string& text, const char* reason) {
        EXPECT_THAT(
            Read(ParseMqttAddress(text)),
            AllOf(
                HasSubstr('"' + text + '"'), HasSubstr(reason), HasSubstr(std::string(mqttForm))));
    };
    expectWrong("mqtts:broker/hall1/press7", "no address behind a broker");
    expectWrong("mqtts://broker", "a plant is");
    expectWrong("mqtts://broker/hall1", "a machine is");
    expectWrong("mqtts://broker/hall1/press7/", "too much");
    expectWrong("mqtts://broker/hall1/press7/x", "too much");
    expectWrong("mqtts://broker/hall1/#", "a machine is");
    expectWrong("mqtts://broker/+/press7", "a plant is");
    expectWrong("mqtts://broker/hall1/" + std::string(65, 'a'), "a machine is");
    expectWrong("mqtts://@broker/hall1/press7", "a user is");
    expectWrong("mqtts://a/b@broker/hall1/press7", "a plant is");
    expectWrong("mqtts:///hall1/press7", "there is no host");
    expectWrong("mqtts://broker:0/hall1/press7", "the port is");
    expectWrong("mqtts://broker:65536/hall1/press7", "the port is");
    expectWrong("mqtts://[::1/hall1/press7", "bracket");
}

TEST(MqttAddress, TakesNoPassword)
{
    EXPECT_THAT(
        Read(ParseMqttAddress("mqtts://press7:secret@broker/hall1/press7")),
        HasSubstr("--password-file"));
}

TEST(MqttAddress, SaysNoPasswordAgainThatWasGivenInIt)
{
    for (const char* text :
         {"mqtts://press7:secret@broker/hall1/press7",
          "mqtts://press7:sec/secret@broker/hall1/press7",
          "mqtts://press7:@secret@broker/hall1/press7"}) {
        EXPECT_THAT(Read(ParseMqttAddress(text)), testing::Not(HasSubstr("secret"))) << text;
    }
}

} // namespace
} // namespace plclink
