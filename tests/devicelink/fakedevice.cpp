// A stand-in for a panel on the network, for the end-to-end tests. It uses
// plain POSIX sockets and shares no code with the program it talks to.
// Every event is printed as one JSON line on stdout, with the milliseconds
// since the start in "t" and on the monotonic clock in "mono" (the clock of
// std::chrono::steady_clock, so a test can line its own times up with them).
//
//   --ip A              the device's address (answer field 1, source of its connections, byte listener)
//   --answer MODE       good | short | repeated | extra | hostname | zero | malformed | oversized |
//                       hostile | markup | local | flood | silent
//                       (local: answers naming loopback, this host and the subnet's broadcast;
//                       flood: --count distinct answers in one burst, reported as one event)
//   --count N           answers of a flood (default 300)
//   --fields F          fields 2..4 of a good answer, comma separated (default "fake-device,FD-1,1.0")
//   --text MODE         none | connect | split | reconnect | malformed
//                       (split: a UTF-8 character cut after its first byte; the rest follows a line
//                       on stdin, sent once the program has shown that it read the first piece)
//   --bytes MODE        listen | refuse | stall
//   --expect-size N     close the byte connection after N bytes (default: wait for the program's end)
//   --rejoin yes        when the program closes the text link, answer the next request again and
//                       reconnect (as a panel does that lost its link)
//   --join-if ADDR      interface address for the multicast group (default 127.0.0.1)
//   --timeout MS        lifetime (default 8000)

#include "sha256.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// Captured during static initialisation, before main runs. "t" in every report and the lifetime
// deadline in run both count from this moment, so --timeout covers the whole process, not just the
// main loop.
const Clock::time_point started = Clock::now();

long long elapsedMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
}

std::string jsonText(const std::string& s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c >= 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

// Writes two lowercase hex digits per byte, so "caf\xc3" becomes "636166c3". Text payloads are
// reported this way so that split or invalid UTF-8 reaches the test unchanged.
std::string hexOf(const std::string& s)
{
    std::string out;
    char buf[3];
    for (unsigned char c : s) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        out += buf;
    }
    return out;
}

long long monotonicMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

// Writes one line per event. The event name is inserted without escaping, so only plain names are
// passed. members must already be valid JSON members, and a comma is added only when it is
// non-empty. The flush lets the reading process see each line as soon as it happens.
void report(const std::string& event, const std::string& members = {})
{
    std::printf("{\"t\":%lld,\"mono\":%lld,\"event\":\"%s\"%s%s}\n", elapsedMs(), monotonicMs(),
                event.c_str(), members.empty() ? "" : ",", members.c_str());
    std::fflush(stdout);
}

[[noreturn]] void die(const std::string& what)
{
    // The message includes strerror(errno), so a caller that fails without a system error must set
    // errno first, as endpoint does.
    report("fatal", "\"error\":" + jsonText(what + ": " + std::strerror(errno)));
    std::exit(2);
}

sockaddr_in endpoint(const std::string& ip, int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    // Only dotted IPv4 text is accepted. A hostname in --ip, or a non-IPv4 sender address, ends
    // the program with status 2.
    if (inet_pton(AF_INET, ip.c_str(), &a.sin_addr) != 1) {
        errno = EINVAL;
        die("bad address " + ip);
    }
    return a;
}

std::string addressText(const in_addr& a)
{
    char buf[INET_ADDRSTRLEN];
    inet_ntop(AF_INET, &a, buf, sizeof buf);
    return buf;
}

void setReuse(int fd)
{
    const int on = 1;
    // Allows binding the fixed ports again straight after an earlier run has left connections in
    // TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
}

void setNonBlocking(int fd)
{
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

struct Options {
    std::string ip = "10.77.0.2";
    std::string answer = "good";
    std::string fields = "fake-device,FD-1,1.0";
    std::string text = "connect";
    std::string bytes = "listen";
    // A negative value means no byte limit: the byte connection is read until the peer closes it
    // or the lifetime ends.
    long long expectSize = -1;
    int count = 300;
    std::string joinIf = "127.0.0.1";
    bool rejoin = false;
    long long timeoutMs = 8000;
};

Options parse(int argc, char** argv)
{
    Options o;
    // Arguments are read as key/value pairs. Unknown keys are skipped, a trailing key without a
    // value is ignored, and a non-numeric number becomes 0.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--ip")
            o.ip = value;
        else if (key == "--answer")
            o.answer = value;
        else if (key == "--fields")
            o.fields = value;
        else if (key == "--text")
            o.text = value;
        else if (key == "--bytes")
            o.bytes = value;
        else if (key == "--count")
            o.count = std::atoi(value.c_str());
        else if (key == "--expect-size")
            o.expectSize = std::atoll(value.c_str());
        else if (key == "--rejoin")
            o.rejoin = value == "yes";
        else if (key == "--join-if")
            o.joinIf = value;
        else if (key == "--timeout")
            o.timeoutMs = std::atoll(value.c_str());
    }
    return o;
}

// The subnet's broadcast address of a host on a /24.
std::string broadcastOf(const std::string& host)
{
    return host.substr(0, host.rfind('.')) + ".255";
}

// Each element is sent as one datagram. "flood" is handled before this is reached, and "silent" or
// any unknown mode returns nothing, so no answer is sent but the text link still starts.
std::vector<std::string> answersFor(const Options& o, const std::string& host)
{
    const std::string& ip = o.ip;
    if (o.answer == "good")
        return {ip + "," + o.fields};
    if (o.answer == "short")
        return {ip + ",a,b"};
    if (o.answer == "repeated")
        return {ip + "," + o.fields, ip + ",x,y,z"};
    if (o.answer == "extra")
        return {ip + ",a,b,c,d,e"};
    if (o.answer == "hostname")
        return {"fake-panel.local,a,b,c"};
    if (o.answer == "zero")
        return {"0.0.0.0,a,b,c"};
    // The final empty element goes out as a zero-length datagram.
    if (o.answer == "malformed")
        return {",a,b,c", "999.1.2.3,a,b,c", "localhost,a,b,c", "0x7f.0.0.2,a,b,c", "no commas at all", ""};
    // About 60000 bytes, which stays below the largest UDP payload of 65507 bytes, so it is sent
    // as a single datagram.
    if (o.answer == "oversized")
        return {ip + "," + std::string(60000, 'x') + ",b,c,d,e"};
    if (o.answer == "hostile")
        return {ip + ",\x1b[31mred,<b>bold</b>\n,\xff\xfe"};
    if (o.answer == "markup")
        return {ip + ",<b>bold</b>,<font size=7>big</font>,<img src=\"/tmp/hmi-e2e-missing.png\">"};
    if (o.answer == "local")
        return {"127.0.0.1,loopback,b,c", "127.0.0.2,loopback,b,c", host + ",own,b,c",
                broadcastOf(host) + ",broadcast,b,c"};
    return {};
}

class FakeDevice {
public:
    explicit FakeDevice(Options o) : m_o(std::move(o)) {}

    // Sockets are opened before "ready" is reported, so a test that waits for that event can send
    // a request at once. After the loop, finishBytes reports a byte connection that is still open,
    // with eof false.
    int run()
    {
        openMulticast();
        openAnswerSocket();
        openByteListener();
        report("ready", "\"ip\":" + jsonText(m_o.ip));
        const auto deadline = started + std::chrono::milliseconds(m_o.timeoutMs);
        // m_done is set only when a byte transfer of the expected size finishes. Otherwise the
        // loop runs until the deadline.
        while (Clock::now() < deadline && !m_done) {
            runDueActions();
            pollOnce(20);
        }
        finishBytes(false);
        report("exit");
        return 0;
    }

private:
    void openMulticast()
    {
        m_mcast = socket(AF_INET, SOCK_DGRAM, 0);
        setReuse(m_mcast);
        sockaddr_in any = endpoint("0.0.0.0", 54321);
        if (bind(m_mcast, reinterpret_cast<sockaddr*>(&any), sizeof any) != 0)
            die("bind 54321");
        ip_mreq join{};
        inet_pton(AF_INET, "239.1.2.3", &join.imr_multiaddr);
        // The group is joined on the --join-if interface. The ancillary options below make recvmsg
        // carry the TTL and the destination address, which onRequest reports.
        inet_pton(AF_INET, m_o.joinIf.c_str(), &join.imr_interface);
        if (setsockopt(m_mcast, IPPROTO_IP, IP_ADD_MEMBERSHIP, &join, sizeof join) != 0)
            die("join 239.1.2.3");
        const int on = 1;
        setsockopt(m_mcast, IPPROTO_IP, IP_RECVTTL, &on, sizeof on);
        setsockopt(m_mcast, IPPROTO_IP, IP_PKTINFO, &on, sizeof on);
        setNonBlocking(m_mcast);
    }

    void openAnswerSocket()
    {
        m_answer = socket(AF_INET, SOCK_DGRAM, 0);
        // Port 0 takes any free port. Binding to --ip makes the answers' source address the
        // device's own address.
        sockaddr_in self = endpoint(m_o.ip, 0);
        if (bind(m_answer, reinterpret_cast<sockaddr*>(&self), sizeof self) != 0)
            die("bind answer socket");
    }

    void openByteListener()
    {
        // No socket is bound to 8088 here, so connecting to it gets no listener.
        if (m_o.bytes == "refuse")
            return;
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        setReuse(m_listen);
        sockaddr_in self = endpoint(m_o.ip, 8088);
        if (bind(m_listen, reinterpret_cast<sockaddr*>(&self), sizeof self) != 0)
            die("bind 8088");
        if (m_o.bytes == "stall") {
            // A backlog filled by our own connection: the next connect gets no answer.
            if (listen(m_listen, 0) != 0)
                die("listen 8088");
            m_stallFiller = socket(AF_INET, SOCK_STREAM, 0);
            if (connect(m_stallFiller, reinterpret_cast<sockaddr*>(&self), sizeof self) != 0)
                die("fill backlog");
            // The stalled listener is left blocking and is never polled, so its queued connections
            // are never accepted. m_stallFiller stays open to keep the backlog full.
            return;
        }
        if (listen(m_listen, 4) != 0)
            die("listen 8088");
        setNonBlocking(m_listen);
    }

    // Every request is reported, but only the first one, or the next one after a rejoin reset,
    // sends answers and opens the text link. The sender's address becomes m_host, the target of
    // both.
    void onRequest()
    {
        char data[2048];
        char control[256];
        sockaddr_in from{};
        iovec iov{data, sizeof data};
        msghdr msg{};
        msg.msg_name = &from;
        msg.msg_namelen = sizeof from;
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        const ssize_t n = recvmsg(m_mcast, &msg, 0);
        if (n < 0)
            return;
        // -1 is reported when no TTL arrives with the datagram.
        int ttl = -1;
        std::string to;
        for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
            if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_TTL)
                std::memcpy(&ttl, CMSG_DATA(c), sizeof ttl);
            if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
                in_pktinfo info;
                std::memcpy(&info, CMSG_DATA(c), sizeof info);
                to = addressText(info.ipi_addr);
            }
        }
        // Built with an explicit length so that NUL bytes in the request are kept.
        const std::string payload(data, static_cast<size_t>(n));
        report("request", "\"size\":" + std::to_string(n) + ",\"data\":" + jsonText(payload) +
                              ",\"ttl\":" + std::to_string(ttl) + ",\"to\":" + jsonText(to) +
                              ",\"from\":" + jsonText(addressText(from.sin_addr)) +
                              ",\"port\":" + std::to_string(ntohs(from.sin_port)));
        if (m_answered)
            return;
        m_answered = true;
        m_host = addressText(from.sin_addr);
        sendAnswers();
        startTextLink();
    }

    void sendAnswers()
    {
        // The answer goes to the requester's address on a fixed port, not to the request's source
        // port.
        sockaddr_in to = endpoint(m_host, 65008);
        if (m_o.answer == "flood") {
            sendFlood(to);
            return;
        }
        for (const std::string& a : answersFor(m_o, m_host)) {
            const ssize_t sent =
                sendto(m_answer, a.data(), a.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
            // size is -1 when sendto fails, so the test can tell whether the datagram was sent.
            report("answered", "\"size\":" + std::to_string(sent) + ",\"to\":" + jsonText(m_host));
        }
    }

    // Distinct devices, as fast as the socket takes them; one report for all.
    void sendFlood(const sockaddr_in& to)
    {
        const long long first = monotonicMs();
        int sent = 0;
        for (int i = 0; i < m_o.count; ++i) {
            const std::string a = "10.78." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1) +
                                  ",flood-device,FL-" + std::to_string(i) + ",1.0";
            // Only datagrams that sendto accepts are counted, so "count" can be lower than
            // --count. firstMono and lastMono bracket the whole burst.
            if (sendto(m_answer, a.data(), a.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) >
                0)
                ++sent;
        }
        report("flooded", "\"count\":" + std::to_string(sent) + ",\"firstMono\":" + std::to_string(first) +
                              ",\"lastMono\":" + std::to_string(monotonicMs()));
    }

    void startTextLink()
    {
        if (m_o.text == "none")
            return;
        connectText();
        // The second link is opened about 100 ms later by runDueActions, not here.
        if (m_o.text == "reconnect")
            m_secondTextAt = elapsedMs() + 100;
        if (m_o.text == "split") {
            // Sends three ASCII bytes and the first byte of a two-byte character. The rest goes
            // out from sendRest once the test writes a line on stdin.
            sendOnText("caf\xc3");
            m_awaitingRest = true;
        }
        if (m_o.text == "malformed")
            sendOnText("bad \xff\xfe bytes");
    }

    void connectText()
    {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        // Binding to --ip makes the connection's source address the device address. The connect
        // blocks, and non-blocking mode is set only once it has succeeded.
        sockaddr_in self = endpoint(m_o.ip, 0);
        sockaddr_in server = endpoint(m_host, 8084);
        if (bind(fd, reinterpret_cast<sockaddr*>(&self), sizeof self) != 0 ||
            connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
            // A failed connect is reported but does not end the program.
            report("text-connect-failed", "\"error\":" + jsonText(std::strerror(errno)));
            close(fd);
            return;
        }
        setNonBlocking(fd);
        m_text.push_back(fd);
        // conn is the link's 1-based position in m_text. Closed links keep their slot, so these
        // numbers stay stable.
        report("text-connected", "\"conn\":" + std::to_string(m_text.size()));
    }

    void sendOnText(const std::string& bytes)
    {
        if (!m_text.empty())
            send(m_text.back(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }

    void runDueActions()
    {
        if (m_secondTextAt >= 0 && elapsedMs() >= m_secondTextAt) {
            // Reset first so that the second connection is opened only once.
            m_secondTextAt = -1;
            connectText();
        }
    }

    void pollOnce(int ms)
    {
        // Rebuilt on every pass because descriptors come and go. Closed text links are stored as
        // -1, which poll ignores, so they never show events.
        std::vector<pollfd> fds;
        fds.push_back({m_mcast, POLLIN, 0});
        if (m_listen >= 0 && m_o.bytes == "listen")
            fds.push_back({m_listen, POLLIN, 0});
        if (m_byte >= 0)
            fds.push_back({m_byte, POLLIN, 0});
        for (int fd : m_text)
            fds.push_back({fd, POLLIN, 0});
        // stdin is watched only while the split character's second half is pending.
        if (m_awaitingRest)
            fds.push_back({STDIN_FILENO, POLLIN, 0});
        if (poll(fds.data(), fds.size(), ms) <= 0)
            return;
        for (const pollfd& p : fds) {
            // Hang-up and error are also dispatched, so each reader sees the close through its own
            // recv.
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            if (p.fd == m_mcast)
                onRequest();
            else if (p.fd == m_listen)
                acceptBytes();
            else if (p.fd == m_byte)
                readBytes();
            else if (p.fd == STDIN_FILENO)
                sendRest();
            else
                readText(p.fd);
        }
    }

    // The test's line on stdin: the rest of the split character goes now.
    void sendRest()
    {
        char buf[256];
        const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
        // Cleared even on EOF or error. The second half is sent only when a line was actually
        // read.
        m_awaitingRest = false;
        if (n > 0)
            sendOnText("\xa9 ok");
    }

    void acceptBytes()
    {
        const int fd = accept(m_listen, nullptr, nullptr);
        if (fd < 0)
            return;
        // Only one byte connection is served. Any later one is reported and closed.
        if (m_byte >= 0) {
            report("byte-extra-connection");
            close(fd);
            return;
        }
        m_byte = fd;
        setNonBlocking(fd);
        // What the text link holds at this moment, read or not: the notice must be there.
        long long textBytes = m_textBytes;
        for (int t : m_text) {
            int pending = 0;
            if (t >= 0 && ioctl(t, FIONREAD, &pending) == 0)
                textBytes += pending;
        }
        report("byte-connected", "\"textBytesSoFar\":" + std::to_string(textBytes));
    }

    void readBytes()
    {
        unsigned char buf[65536];
        const ssize_t n = recv(m_byte, buf, sizeof buf, 0);
        // Every chunk feeds the hash and the running size. Reaching --expect-size ends the
        // transfer with eof false, even if more data follows.
        if (n > 0) {
            m_sha.update(buf, static_cast<size_t>(n));
            m_size += n;
            if (m_o.expectSize >= 0 && m_size >= m_o.expectSize)
                finishBytes(false);
            return;
        }
        // A zero read means the program closed the connection. Any error other than would-block is
        // treated the same way, as an end with eof true.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            finishBytes(true);
    }

    void finishBytes(bool eof)
    {
        // Runs at most once, whether it is called from readBytes or from the end of run.
        if (m_byte < 0 || m_bytesReported)
            return;
        m_bytesReported = true;
        report("bytes", "\"size\":" + std::to_string(m_size) + ",\"sha256\":\"" + m_sha.hexDigest() +
                            "\",\"eof\":" + (eof ? "true" : "false"));
        close(m_byte);
        // Only a transfer with an expected size ends the device early. Otherwise it stays until
        // its lifetime is up.
        m_done = m_o.expectSize >= 0;
    }

    void readText(int fd)
    {
        char buf[4096];
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        size_t conn = 0;
        // The fd's slot gives its connection number, so text and close events name the same conn
        // as "text-connected".
        while (conn < m_text.size() && m_text[conn] != fd)
            ++conn;
        if (n > 0) {
            m_textBytes += n;
            const std::string data(buf, static_cast<size_t>(n));
            report("text", "\"conn\":" + std::to_string(conn + 1) + ",\"hex\":\"" + hexOf(data) + "\"");
            return;
        }
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            report("text-closed", "\"conn\":" + std::to_string(conn + 1));
            close(fd);
            // The slot stays with -1 instead of being removed, so later links keep their numbers.
            // With --rejoin, the next request is answered again and opens a new link.
            m_text[conn] = -1;
            if (m_o.rejoin)
                m_answered = false;
        }
    }

    Options m_o;
    int m_mcast = -1, m_answer = -1, m_listen = -1, m_stallFiller = -1, m_byte = -1;
    std::vector<int> m_text;
    // -1 means no second link is pending.
    long long m_secondTextAt = -1; // when the reconnecting device opens its second text link
    std::string m_host;
    bool m_answered = false, m_bytesReported = false, m_done = false, m_awaitingRest = false;
    // m_textBytes counts text bytes already read; acceptBytes adds what is still unread.
    long long m_size = 0, m_textBytes = 0;
    Sha256 m_sha;
};

} // namespace

int main(int argc, char** argv)
{
    return FakeDevice(parse(argc, argv)).run();
}
