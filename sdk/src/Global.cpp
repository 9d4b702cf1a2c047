#include "Global.h"

namespace GlobalConfig {

std::string pid = "HWJmE9sVuVwi";
std::string lang = "zh-hans";
std::string area = "CN";
std::string currency = "CNY";
std::string game_code = "QRB";
std::string game_app_key = "qrb_5a0c93e7b14d";
std::string server_id = "10046";
std::string temp_id = "265";
std::string notify_id = "65";
std::string channel_code = "velmorapc";
std::string sub_channel_id = "347";
std::string channel_app_id = "1679705";
std::string channel_app_key = "d07f3a9c5e1b8246f9c0a7e3b5d21c84";
std::string channel_server_id = "9826";
std::string channel_game_version = "0.0.0.410";
std::string game_wnd_cls_name = "UnityWndClass";
std::string client_secret = "4b9e0c7a21d6f385e0a9c4172b6d3f58";
std::string elk_key = "Tq7wLm2RxV9bK";
std::string elk_name = "pc_client_qrb_native_official";
std::string url_faq = "https://help.velmora.example/faq";
std::string url_elk = "https://elk.velmora.example/send-steam";
std::string url_dssp = "https://dssp.velmora.example";
std::string url_init = "https://api.velmora.example/init/info";
std::string url_login = "https://api.velmora.example/login/c/place";
std::string url_order = "https://api.velmora.example/pay/c/newPlace";
std::string url_pay = "https://pay.velmora.example/pay/order/create";
std::string url_epic_pay = "https://api.velmora.example/pay/c/operator/epic/QRB";
std::string url_steam_pay = "https://api.velmora.example/pay/steam/callback";
std::string mac;
std::string sdk_version = "3.0.0.1";
std::string game_ver = "2.2.0";
std::wstring helper_path;

}  // namespace GlobalConfig
