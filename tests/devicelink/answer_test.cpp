/*
 * Table-driven checks of the discovery helpers. These cover parsing an answer datagram into an
 * address and a device, the strict dotted-IPv4 and device-address tests, and the capped
 * DeviceTable where the first answer wins. They also cover subnet broadcast arithmetic, this
 * host's own addresses, matching a probe echo, and the notice and log text forms. Every helper is
 * called directly with literal inputs, with no sockets bound.
 */
#include "devicelink/addressprobe.h"
#include "devicelink/devicetable.h"
#include "devicelink/discoveryanswer.h"
#include "devicelink/hostaddresses.h"
#include "devicelink/linktexts.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <gtest/gtest.h>

namespace {

// When kept is false, address and device are never compared.
struct AnswerCase {
    QByteArray payload;
    bool kept;
    QString address;
    DiscoveredDevice device;
};

TEST(DiscoveryAnswer, FieldsAreSplitAtCommasAndShortAnswersAreDropped)
{
    const std::vector<AnswerCase> cases = {
        {"192.168.1.20,a,b,c", true, "192.168.1.20", {"a", "b", "c"}},
        {"192.168.1.20,a,b,c,d,e", true, "192.168.1.20", {"a", "b", "c"}},
        {"192.168.1.20,a,b", false, {}, {}},
        {"192.168.1.20", false, {}, {}},
        {"", false, {}, {}},
        {",a,b,c", true, "", {"a", "b", "c"}},
        {",,,", true, "", {"", "", ""}},
        {"10.0.0.1,,b,", true, "10.0.0.1", {"", "b", ""}},
        // One character per byte: Latin-1, never UTF-8.
        {"10.0.0.1,caf\xc3\xa9,\xe9,\xff",
         true,
         "10.0.0.1",
         {QString::fromLatin1("caf\xc3\xa9"), "\u00e9", "\u00ff"}},
        // Field 1 names the upload's host: nothing but a dotted IPv4 address is taken.
        {"localhost,a,b,c", true, "", {"a", "b", "c"}},
        {"0x7f.0.0.1,a,b,c", true, "", {"a", "b", "c"}},
        {"192.168.001.020,a,b,c", true, "", {"a", "b", "c"}},
        {"256.1.1.1,a,b,c", true, "", {"a", "b", "c"}},
        {" 10.0.0.1,a,b,c", true, "", {"a", "b", "c"}},
        {"0.0.0.0,a,b,c", true, "", {"a", "b", "c"}},
    };
    for (const AnswerCase& c : cases) {
        // The payload is named in any failure. ASSERT stops at the first wrong kept flag, because
        // the later fields would then mean nothing.
        SCOPED_TRACE(c.payload.toStdString());
        const auto answer = parseDiscoveryAnswer(c.payload);
        ASSERT_EQ(answer.has_value(), c.kept);
        if (!answer)
            continue;
        EXPECT_EQ(answer->address, c.address);
        EXPECT_EQ(answer->device, c.device);
    }
}

TEST(DiscoveryAnswer, DottedIpv4IsStrict)
{
    // Exactly four decimal parts, each from 0 to 255, with no leading zero, space, suffix or empty
    // part. The last bad case starts with a non-ASCII digit, which is rejected.
    for (const char* good : {"0.0.0.0", "127.0.0.1", "192.168.1.20", "255.255.255.255", "10.200.249.9"})
        EXPECT_TRUE(isDottedIpv4(good)) << good;
    for (const char* bad : {"", "1.2.3", "1.2.3.4.5", "1.2.3.256", "01.2.3.4", "1.2.3.4 ", "1..3.4",
                            "a.b.c.d", "::1", "1.2.3.4/24", "\u0661.2.3.4"})
        EXPECT_FALSE(isDottedIpv4(QString::fromUtf8(bad))) << bad;
}

TEST(DiscoveryAnswer, OnlyAnAddressOfOneDeviceIsAKey)
{
    for (const char* good :
         {"126.255.255.255", "128.0.0.1", "192.168.1.20", "10.0.0.1", "223.255.255.254", "1.0.0.0"})
        EXPECT_TRUE(isDeviceAddress(good)) << good;
    for (const char* bad : {"0.0.0.0", "127.0.0.1", "127.0.0.2", "127.255.255.255", "255.255.255.255",
                            "224.0.0.1", "239.1.2.3", "240.0.0.1", "localhost", "01.2.3.4", ""})
        EXPECT_FALSE(isDeviceAddress(bad)) << bad;
}

TEST(DeviceTable, KeepsTheOrderAndTheEntryOfFirstAnswers)
{
    DeviceTable table;
    // insertIfAbsent returns false for an address already present and leaves the first entry in
    // place. addresses() keeps insertion order.
    EXPECT_TRUE(table.insertIfAbsent("10.0.0.2", {"a", "b", "c"}));
    EXPECT_TRUE(table.insertIfAbsent("10.0.0.1", {"d", "e", "f"}));
    EXPECT_FALSE(table.insertIfAbsent("10.0.0.2", {"x", "y", "z"}));
    EXPECT_EQ(table.addresses(), (QStringList{"10.0.0.2", "10.0.0.1"}));
    EXPECT_EQ(table.find("10.0.0.2"), (DiscoveredDevice{"a", "b", "c"}));
    EXPECT_FALSE(table.find("10.0.0.3"));
    table.clear();
    EXPECT_TRUE(table.isEmpty());
    EXPECT_FALSE(table.find("10.0.0.2"));
}

TEST(DeviceTable, AFullTableTakesNoMoreDevices)
{
    DeviceTable table;
    for (int i = 0; i < deviceTableCap; ++i)
        ASSERT_TRUE(table.insertIfAbsent(QStringLiteral("10.1.%1.%2").arg(i / 200).arg(i % 200 + 1), {}));
    EXPECT_TRUE(table.isFull());
    // A full table refuses even a new address, and the entries already in it stay.
    EXPECT_FALSE(table.insertIfAbsent("10.9.9.9", {"a", "b", "c"}));
    EXPECT_EQ(table.size(), deviceTableCap);
    EXPECT_FALSE(table.contains("10.9.9.9"));
    EXPECT_EQ(table.addresses().first(), "10.1.0.1");
}

TEST(HostAddresses, TheBroadcastOfASubnet)
{
    struct Case {
        const char* ip;
        int prefix;
        const char* broadcast;
    };
    const Case cases[] = {
        {"10.77.0.1", 24, "10.77.0.255"},
        {"192.168.1.20", 16, "192.168.255.255"},
        {"172.16.5.9", 22, "172.16.7.255"},
        {"10.0.0.1", 8, "10.255.255.255"},
        {"10.0.0.1", 30, "10.0.0.3"},
        {"10.0.0.1", 0, "255.255.255.255"},
        {"10.0.0.1", 31, ""},
        {"10.0.0.1", 32, ""},
        {"fe80::1", 64, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(subnetBroadcast(QHostAddress(c.ip), c.prefix), c.broadcast) << c.ip << "/" << c.prefix;
}

TEST(HostAddresses, ThisHostsOwnAddressesAreAmongThem)
{
    // The result holds the address passed in, as well as every IPv4 address of this host's
    // interfaces.
    const QSet<QString> own = addressesOfThisHost("127.0.0.1");
    EXPECT_TRUE(own.contains("127.0.0.1"));
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol) {
            EXPECT_TRUE(own.contains(address.toString())) << address.toString().toStdString();
        }
    }
}

QNetworkDatagram datagramFrom(const QByteArray& data, const QHostAddress& sender)
{
    QNetworkDatagram d(data);
    // The port is fixed; only the sender address matters to matchProbeEcho.
    d.setSender(sender, 4000);
    return d;
}

TEST(AddressProbe, OnlyTheExactTokenFromAnIpv4SenderIsTheEcho)
{
    const QByteArray token = makeProbeToken();
    ASSERT_EQ(token.size(), 16);
    EXPECT_NE(makeProbeToken(), token); // no fixed seed (a clash is a 2^-128 chance)
    const QHostAddress host("192.168.1.10");

    // Only the exact token from an IPv4 sender matches. Flipping the low bit of the last byte,
    // cutting one byte or adding one byte all fail. An AnyIPv4 sender and a plain IPv6 sender fail
    // too. An IPv4-mapped IPv6 sender matches and comes back as the plain IPv4 address.
    EXPECT_EQ(matchProbeEcho(token, datagramFrom(token, host)), host);
    QByteArray other = token;
    other[15] = char(other[15] ^ 1);
    EXPECT_FALSE(matchProbeEcho(token, datagramFrom(other, host)));
    EXPECT_FALSE(matchProbeEcho(token, datagramFrom(token.left(15), host)));
    EXPECT_FALSE(matchProbeEcho(token, datagramFrom(token + 'x', host)));
    EXPECT_FALSE(matchProbeEcho(token, datagramFrom(token, QHostAddress::AnyIPv4)));
    EXPECT_FALSE(matchProbeEcho(token, datagramFrom(token, QHostAddress("fe80::1"))));
    EXPECT_EQ(matchProbeEcho(token, datagramFrom(token, QHostAddress("::ffff:10.1.2.3"))),
              QHostAddress("10.1.2.3"));
}

TEST(LinkTexts, NoticeAndLogForms)
{
    // The path, then " is selected, length--> " and the byte count. The UTF-8 check shows a
    // non-ASCII path passes through unchanged.
    EXPECT_EQ(bundleNotice("C:\\Work\\Plant.bundle", 1234),
              "C:\\Work\\Plant.bundle is selected, length--> 1234");
    EXPECT_EQ(bundleNotice("/home/ü/p.bundle", 0).toUtf8(),
              QByteArray("/home/\xc3\xbc/p.bundle is selected, length--> 0"));
    // Each byte is printed as an unsigned decimal, so high bytes never print as negative numbers;
    // no bytes give "[]".
    EXPECT_EQ(byteListText(QByteArray("\xc0\xa8\x01\x14", 4)), "[192, 168, 1, 20]");
    EXPECT_EQ(byteListText({}), "[]");
    // Control characters, including C1 ones, become \x followed by two hex digits, while printable
    // non-ASCII characters are kept.
    EXPECT_EQ(printableForLog("ok \x1b[31m\n\u0085é"), "ok \\x1b[31m\\x0a\\x85é");
    EXPECT_EQ(cutForLog("abcdef", 6), "abcdef");
    // Keeps the first n characters and counts the rest: 7 characters cut to 3 give "abc" plus 4
    // more. A text exactly at the limit is unchanged.
    EXPECT_EQ(cutForLog("abcdefg", 3), "abc... (4 more characters)");
    // A character outside the basic plane is kept whole or left out whole.
    EXPECT_EQ(cutForLog(QString::fromUtf8("ab\xf0\x9f\x98\x80"
                                          "cd"),
                        3),
              "ab... (4 more characters)");
}

} // namespace
