/*
 * Turns TCP table rows into the text rows of the connection list. Only listening and established
 * rows are kept. Addresses and ports become padded texts, a port with a well-known name shows that
 * name, and an all-zero remote address shows as "...".
 */
#include "tallyra/detector/TcpConnectionRow.h"

#include <algorithm>
#include <cstdio>

namespace tallyra::detector {
namespace {

constexpr std::uint32_t kListening = 2;
constexpr std::uint32_t kEstablished = 5;
constexpr std::string_view kNoRemote = "...";

// Indexed by state number minus one.
constexpr std::array<std::string_view, 12> kStateTexts = {
    "closed",    "监听",       "syn_sent", "syn_rcvd", "连接",      "fin_wait1",
    "fin_wait2", "close_wait", "closing",  "last_ack", "time_wait", "delete_tcb"};

}  // namespace

const std::array<WellKnownPort, 29> WellKnownPorts = {{
    {0, "LOOPBACK"}, {7, "ECHO"},      {9, "DISCRD"},   {13, "DAYTIM"}, {17, "QOTD"},
    {19, "CHARGEN"}, {20, "FTP "},     {21, "FTPC"},    {23, "TELNET"}, {25, "SMTP"},
    {37, "TIME"},    {43, "WHOIS"},    {53, "DNS "},    {67, "BOOTPS"}, {68, "BOOTPC"},
    {69, "TFTP"},    {70, "GOPHER"},   {79, "FING"},    {80, "HTTP"},   {88, "KERB"},
    {109, "POP2"},   {110, "POP3"},    {119, "NNTP"},   {123, "NTP "},  {135, "LOCSVC"},
    {137, "NBNAME"}, {138, "NBDGRAM"}, {139, "NBSESS"}, {161, "SNMP"},
}};

std::string_view TcpStateText(std::uint32_t state) {
  if (state < 1 || state > kStateTexts.size()) return {};
  return kStateTexts[state - 1];
}

std::string FormatPort(std::uint16_t port) {
  auto known = std::find_if(WellKnownPorts.begin(), WellKnownPorts.end(),
                            [port](const WellKnownPort& row) { return row.port == port; });
  // Linear search over the 29 entries; a match wins over the number.
  if (known != WellKnownPorts.end()) return std::string(known->name);
  char text[8];
  // Padded to four places: port 443 becomes " 443", 8080 stays "8080".
  std::snprintf(text, sizeof text, "%4d", static_cast<int>(port));
  return text;
}

std::string FormatTcpAddress(const std::array<std::uint8_t, 4>& address) {
  char text[20];
  std::snprintf(text, sizeof text, "%3d.%3d.%3d.%3d", address[0], address[1], address[2],
                address[3]);
  return text;
}

std::optional<TcpConnectionRow> FormatTcpRow(const TcpRow& row) {
  if (row.state != kListening && row.state != kEstablished) return std::nullopt;
  TcpConnectionRow connection;
  connection.localAddress = FormatTcpAddress(row.localAddress);
  connection.localPort = FormatPort(row.localPort);
  // A remote address of all zero bytes has no peer to show, so both remote fields get kNoRemote.
  if (row.remoteAddress != std::array<std::uint8_t, 4>{}) {
    connection.remoteAddress = FormatTcpAddress(row.remoteAddress);
    connection.remotePort = FormatPort(row.remotePort);
  } else {
    connection.remoteAddress = kNoRemote;
    connection.remotePort = kNoRemote;
  }
  connection.state = TcpStateText(row.state);
  return connection;
}

void BuildConnectionList(const std::vector<TcpRow>& rows, std::vector<TcpConnectionRow>& list) {
  // Cleared first, so the list holds only this call's rows.
  list.clear();
  for (const TcpRow& row : rows) {
    if (auto connection = FormatTcpRow(row)) list.push_back(std::move(*connection));
  }
}

}  // namespace tallyra::detector
