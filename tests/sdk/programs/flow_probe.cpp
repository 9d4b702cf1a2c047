// Runs pieces of the SDK on commands that a host-side test writes to stdin,
// one JSON array per line, and answers each with exactly one line on stdout.
// Bytes pass through unchanged: stdin and stdout are binary.
//
//   ["global_init"]               the library's start-up, run for this program
//                                 (log beside it, cfg.dat, command line) -> ok
//   ["log_init", PATH]            the SDK's rotating log at PATH -> ok
//   ["flush_log"]                 writes out buffered log lines -> ok
//   ["set", KEY, VALUE]           a setting (GlobalConfig) -> ok
//   ["init"], ["report", TEXT], ["order", TEXT], ["pay", ORDER_DATA]
//                                 a flow -> the callback's JSON text
//   ["helper_path", PATH]         where the helper program is looked for -> ok
//   ["publish", TYPE, NOW]        Velmora::PublishEvent -> ok
//   ["login_ids", FUSE, CHANNEL]  the user ids a login would store -> ok
//   ["heartbeat_age", SECONDS]    moves the last heartbeat into the past -> ok
//   ["state"]                     the platform client's fields as JSON
//   ["report_threads", THREADS, EACH, TEXT]
//                                 reports from several threads at once -> the
//                                 number of reports answered 200
//   ["enqueue_elk", NAME, DETAIL], ["enqueue_dssp", TOPIC, RECORD] -> ok
//   ["send_elk", NAME, DETAIL], ["send_dssp", TOPIC, RECORD] -> reply text as JSON
//   ["shutdown"]                  Reporter::Shutdown -> ok
//   ["http", {"method", "url", "params", "headers", "body", "timeout_ms"}]
//       -> {"error": NAME, "message": ..., "status": N, "text": ...}
//   ["http_threads", THREADS, EACH, REQUEST]
//       REQUEST as for "http", each time on a new connection, from several
//       threads at once -> {"OK 200": N, "SSL_CONNECT_ERROR": N, ...}
//   ["trust_root", PEM], ["untrust_root", PEM]
//       adds a certificate to, or removes it from, the user's trusted roots
//       -> ok, or "failed: " and why; untrust_root answers ok only once no
//       trusted root store of the user holds the certificate
//
// At the end of its input the probe posts what is still queued and exits.
#include "Global.h"
#include "Reporter/Reporter.h"
#include "ResultCodes.h"
#include "Utils/HttpSession.h"
#include "Utils/jsonutil.h"
#include "Utils/logutil.h"
#include "Utils/sysutil.h"
#include "Utils/timeutil.h"
#include "VMPCManager.h"
#include "Velmora/Velmora.h"

#include <spdlog/spdlog.h>

#include <windows.h>
#include <wincrypt.h>
#include <fcntl.h>
#include <io.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using nlohmann::json;

const std::map<std::string, std::string*> kSettings = {
    {"pid", &GlobalConfig::pid},
    {"game_code", &GlobalConfig::game_code},
    {"channel_code", &GlobalConfig::channel_code},
    {"client_secret", &GlobalConfig::client_secret},
    {"elk_key", &GlobalConfig::elk_key},
    {"elk_name", &GlobalConfig::elk_name},
    {"url_elk", &GlobalConfig::url_elk},
    {"url_dssp", &GlobalConfig::url_dssp},
    {"url_init", &GlobalConfig::url_init},
    {"url_order", &GlobalConfig::url_order},
    {"url_pay", &GlobalConfig::url_pay},
    {"notify_id", &GlobalConfig::notify_id},
    {"temp_id", &GlobalConfig::temp_id},
    {"area", &GlobalConfig::area},
    {"mac", &GlobalConfig::mac},
    {"sdk_version", &GlobalConfig::sdk_version},
};

std::string Text(const json& value) { return value.get<std::string>(); }

HttpParameters Pairs(const json& list) {
  HttpParameters pairs;
  for (const json& pair : list) pairs.emplace_back(Text(pair.at(0)), Text(pair.at(1)));
  return pairs;
}

HttpResponse Fetch(const json& request) {
  HttpSession session;
  session.SetUrl(Text(request.at("url")));
  if (request.contains("params")) session.SetParameters(Pairs(request["params"]));
  if (request.contains("headers")) {
    for (const auto& [name, value] : Pairs(request["headers"])) session.SetHeader(name, value);
  }
  if (request.contains("body")) session.SetBody(Text(request["body"]));
  session.SetTimeout(std::chrono::milliseconds(request.value("timeout_ms", 5000)));
  return request.value("method", "GET") == "POST" ? session.Post() : session.Get();
}

std::string Http(const json& request) {
  HttpResponse response = Fetch(request);
  json out = {{"error", CurlCodeName(response.error_code)},
              {"message", response.error_message},
              {"status", response.status_code},
              {"text", response.text}};
  return jsonutil::Dump(out);
}

std::vector<BYTE> PemToDer(const std::string& pem) {
  DWORD size = 0;
  if (!CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, nullptr, &size, nullptr,
                            nullptr)) {
    throw std::runtime_error("not a PEM certificate");
  }
  std::vector<BYTE> der(size);
  CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, der.data(), &size, nullptr,
                       nullptr);
  return der;
}

struct StoreCloser {
  void operator()(void* store) const { CertCloseStore(store, 0); }
};
using Store = std::unique_ptr<void, StoreCloser>;

struct CertificateFreer {
  void operator()(const CERT_CONTEXT* certificate) const { CertFreeCertificateContext(certificate); }
};
using Certificate = std::unique_ptr<const CERT_CONTEXT, CertificateFreer>;

Certificate FromPem(const std::string& pem) {
  std::vector<BYTE> der = PemToDer(pem);
  Certificate certificate(
      CertCreateCertificateContext(X509_ASN_ENCODING, der.data(), static_cast<DWORD>(der.size())));
  if (!certificate) throw std::runtime_error("not a certificate");
  return certificate;
}

// The current user's own root store, where trust_root puts a root. Wine's
// system store of that name, a collection of it and the machine's roots,
// answers a deletion with success and keeps the certificate.
Store UserRootStore() {
  return Store(CertOpenStore(CERT_STORE_PROV_SYSTEM_REGISTRY_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, L"Root"));
}

// Whether a check for a trusted root, in this process or a later one, would
// find the certificate.
bool Trusted(const CERT_CONTEXT* certificate) {
  Store roots(CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0,
                            CERT_SYSTEM_STORE_CURRENT_USER | CERT_STORE_READONLY_FLAG, L"Root"));
  if (!roots) throw std::runtime_error("cannot open the trusted root store");
  Certificate found(
      CertFindCertificateInStore(roots.get(), X509_ASN_ENCODING, 0, CERT_FIND_EXISTING, certificate, nullptr));
  return found != nullptr;
}

std::string TrustRoot(const std::string& pem) {
  Certificate root = FromPem(pem);
  Store store = UserRootStore();
  if (!store) return "failed: cannot open the user's root store";
  if (!CertAddCertificateContextToStore(store.get(), root.get(), CERT_STORE_ADD_REPLACE_EXISTING, nullptr)) {
    return "failed: not added";
  }
  return "ok";
}

std::string UntrustRoot(const std::string& pem) {
  Certificate root = FromPem(pem);
  {
    Store store = UserRootStore();
    if (!store) return "failed: cannot open the user's root store";
    // Deleting frees the context found, also when it fails.
    const CERT_CONTEXT* found =
        CertFindCertificateInStore(store.get(), X509_ASN_ENCODING, 0, CERT_FIND_EXISTING, root.get(), nullptr);
    if (!found) {
      return Trusted(root.get()) ? "failed: trusted through another store" : "failed: not among the trusted roots";
    }
    if (!CertDeleteCertificateFromStore(found)) return "failed: not removed";
  }
  return Trusted(root.get()) ? "failed: still trusted after its removal" : "ok";
}

std::string State() {
  Velmora& v = Velmora::Instance();
  json out = {{"platform_state", v.platform_state.load()},
              {"role_id_text", v.role_id_text.Get()},
              {"role_name_text", v.role_name_text.Get()},
              {"fuse_uid", v.fuse_uid.Get()},
              {"channel_uid", v.channel_uid.Get()}};
  return jsonutil::Dump(out);
}

std::string Run(const json& command) {
  const std::string name = Text(command.at(0));
  Velmora& velmora = Velmora::Instance();
  if (name == "global_init") {
    Global::Init(GetModuleHandleW(nullptr));
    return "ok";
  }
  if (name == "log_init") {
    bool ok = LogUtil::Init(sysutil::Utf8ToWide(Text(command.at(1))), "vmpc", 5 * 1024 * 1024, 5);
    return ok ? "ok" : "failed";
  }
  if (name == "flush_log") {
    spdlog::default_logger()->flush();
    return "ok";
  }
  if (name == "set") {
    *kSettings.at(Text(command.at(1))) = Text(command.at(2));
    return "ok";
  }
  if (name == "init") {
    SDKResult result;
    velmora.Init(result);
    return VMPCManager::ResultToJson(result);
  }
  if (name == "report") {
    SDKResult result;
    velmora.Report(result, Text(command.at(1)));
    return VMPCManager::ResultToJson(result);
  }
  if (name == "order") {
    SDKResult result;
    velmora.Order(result, Text(command.at(1)));
    return VMPCManager::ResultToJson(result);
  }
  if (name == "pay") {
    SDKResult result;
    json order_data = command.at(1);
    velmora.Pay(result, order_data);
    return VMPCManager::ResultToJson(result);
  }
  if (name == "helper_path") {
    Global::SetHelperPath(sysutil::Utf8ToWide(Text(command.at(1))));
    return "ok";
  }
  if (name == "publish") {
    velmora.PublishEvent(command.at(1).get<int32_t>(), command.at(2).get<bool>());
    return "ok";
  }
  if (name == "login_ids") {
    velmora.fuse_uid.Set(Text(command.at(1)));
    velmora.channel_uid.Set(Text(command.at(2)));
    return "ok";
  }
  if (name == "heartbeat_age") {
    velmora.last_heartbeat = timeutil::UnixTicks() - command.at(1).get<int64_t>() * 10'000'000;
    return "ok";
  }
  if (name == "state") return State();
  if (name == "report_threads") {
    std::atomic<int> succeeded{0};
    std::vector<std::thread> threads;
    const int each = command.at(2).get<int>();
    const std::string text = Text(command.at(3));
    for (int t = 0; t < command.at(1).get<int>(); ++t) {
      threads.emplace_back([&] {
        for (int n = 0; n < each; ++n) {
          SDKResult result;
          velmora.Report(result, text);
          if (result.code == 200) ++succeeded;
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
    return std::to_string(succeeded.load());
  }
  if (name == "http_threads") {
    std::mutex lock;
    std::map<std::string, int> outcomes;
    std::vector<std::thread> threads;
    const int each = command.at(2).get<int>();
    const json& request = command.at(3);
    for (int t = 0; t < command.at(1).get<int>(); ++t) {
      threads.emplace_back([&] {
        for (int n = 0; n < each; ++n) {
          HttpResponse response = Fetch(request);
          std::string outcome = CurlCodeName(response.error_code);
          if (response.error_code == HttpErrorCode::OK) outcome += " " + std::to_string(response.status_code);
          std::lock_guard<std::mutex> hold(lock);
          ++outcomes[outcome];
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
    return jsonutil::Dump(json(outcomes));
  }
  if (name == "enqueue_elk") {
    Reporter::EnqueueELK(Text(command.at(1)), Text(command.at(2)));
    return "ok";
  }
  if (name == "enqueue_dssp") {
    Reporter::EnqueueDSSP(Text(command.at(1)), command.at(2));
    return "ok";
  }
  if (name == "send_elk") return jsonutil::Dump(Reporter::SendToELK(Text(command.at(1)), Text(command.at(2))));
  if (name == "send_dssp") return jsonutil::Dump(Reporter::SendToDSSP(Text(command.at(1)), command.at(2)));
  if (name == "shutdown") {
    Reporter::Shutdown();
    return "ok";
  }
  if (name == "http") return Http(command.at(1));
  if (name == "trust_root") return TrustRoot(Text(command.at(1)));
  if (name == "untrust_root") return UntrustRoot(Text(command.at(1)));
  return "unknown command " + name;
}

}  // namespace

int main() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  std::string line;
  while (std::getline(std::cin, line)) {
    std::string answer;
    try {
      answer = Run(json::parse(line));
    } catch (const std::exception& e) {
      answer = std::string("probe error: ") + e.what();
    }
    std::fwrite(answer.data(), 1, answer.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  Reporter::Shutdown();
  spdlog::shutdown();
  return 0;
}
