/*
 * Turns two compiled-in arrays, one of icon groups and one of icons, into the Qt containers that
 * the rest of the catalog reads. The rows carry three languages; the English name is looked up by
 * id in a separate table and merged in while a container is built. Each accessor fills its own
 * static container on its first call and later hands out a reference to that same object. Building
 * the icon list also builds the group names, because an icon's search text ends with the names of
 * its group. Icons and groups are tied only by the group id, so it must be spelled the same in
 * both arrays.
 */
#include "catalog/EnterpriseIconLibrary.h"

#include "catalog/CatalogNames.h"
#include "catalog/EnterpriseEnglishNames.h"

#include <iterator>

namespace {

// One icon group as compile-time data. The pointers refer to string literals, so a row owns
// nothing and needs no set-up at program start; text becomes QString only when a table is built.
// Rows are filled by position and the four fields share one type, so two swapped strings would
// still compile and show up only as wrong text.
struct IconGroupRow
{
    // Works as a key in three places: the icon rows name their group by it, the English group
    // table is looked up by it, and callers receive it from groups(). Changing an id therefore
    // means changing all of these together.
    const char *id;
    // The three translations are handed to CatalogNames::names in the order zh, idn, vi. There is
    // no English field, because withEnglish adds that name from its own table.
    const char *zh;
    const char *idn;
    const char *vi;
};

// Display order.
constexpr IconGroupRow kIconGroups[] = {
    { "icon-purchase", "采购物料", "Pembelian & bahan", "Mua hàng & vật tư" },
    { "icon-office", "办公文具", "Perlengkapan kantor", "Văn phòng phẩm" },
    { "icon-meals", "工作餐饮", "Makan & minum kerja", "Ăn uống công việc" },
    { "icon-daily", "日常清洁", "Kebutuhan & kebersihan harian", "Sinh hoạt & vệ sinh" },
    { "icon-people", "人员工作", "Karyawan & pekerjaan", "Nhân sự & công việc" },
    { "icon-premises", "场地家具", "Tempat & furnitur", "Mặt bằng & nội thất" },
    { "icon-tools", "工具能源", "Perkakas & energi", "Dụng cụ & năng lượng" },
    { "icon-digital", "数码通讯", "Digital & komunikasi", "Kỹ thuật số & liên lạc" },
    { "icon-transport", "交通差旅", "Transportasi & perjalanan", "Đi lại & công tác" },
    { "icon-logistics", "仓储物流", "Gudang & logistik", "Kho bãi & logistics" },
    { "icon-finance", "财务收付", "Keuangan & pembayaran", "Tài chính & thu chi" },
    { "icon-marketing", "营销制作", "Pemasaran & produksi", "Tiếp thị & sản xuất" },
    { "icon-services", "业务服务", "Layanan usaha", "Dịch vụ kinh doanh" },
    { "icon-safety", "安全健康", "Keselamatan & kesehatan", "An toàn & sức khỏe" },
    { "icon-environment", "环境周边", "Lingkungan sekitar", "Môi trường xung quanh" },
};

// One library icon as compile-time data, built through icon() below. Like the group rows it holds
// only pointers to literals. The position of a row in the array is the position of the icon in the
// finished list, so moving a row changes the order users see.
struct IconRow
{
    // Becomes the icon's id, the key for its English name and the first word of its search text.
    // It has to be unique in the array, since nothing merges two rows with the same symbol: both
    // would end up in the list.
    const char *symbol;
    // Must equal an id in kIconGroups. With "icon-meals", for example, the icon can also be found
    // through the words of that group, such as "Makan & minum kerja"; an id absent from that array
    // would add no group words at all.
    const char *group;
    // Also the name an icon falls back on when a locale has no name of its own, so a row needs it
    // even if the other translations are present.
    const char *zh;
    const char *idn;
    const char *vi;
};

// Builds a row from exactly five arguments. A plain braced row with a value left out would compile
// and leave the last pointer null, while a call with a missing argument does not compile. It is
// constexpr because kIcons is a constexpr array and its rows must be constant expressions.
constexpr IconRow icon(const char *symbol, const char *group, const char *zh, const char *idn,
                       const char *vi)
{
    // Filled by position, so this order has to follow the field order of IconRow. All five values
    // are const char pointers, and the compiler would accept them in a wrong order.
    return { symbol, group, zh, idn, vi };
}

// Library order; the English names live in EnterpriseEnglishNames.
constexpr IconRow kIcons[] = {
    icon("cart", "icon-purchase", "采购车", "Keranjang belanja", "Xe mua hàng"),
    icon("bag", "icon-purchase", "购物袋", "Tas belanja", "Túi mua sắm"),
    icon("basket", "icon-purchase", "购物篮", "Keranjang pasar", "Giỏ mua sắm"),
    icon("tag", "icon-purchase", "价格标签", "Label harga", "Nhãn giá"),
    icon("barcode", "icon-purchase", "商品条码", "Kode batang", "Mã vạch"),
    icon("qrcode", "icon-purchase", "二维码", "Kode QR", "Mã QR"),
    icon("shippingbox", "icon-purchase", "货品纸箱", "Kardus barang", "Thùng hàng"),
    icon("cube.box", "icon-purchase", "原料包装", "Kemasan bahan", "Kiện nguyên liệu"),
    icon("cube", "icon-purchase", "零部件", "Komponen", "Linh kiện"),
    icon("cylinder", "icon-purchase", "桶装原料", "Bahan dalam tong",
         "Nguyên liệu đóng thùng phuy"),
    icon("square.stack.3d.up", "icon-purchase", "样品堆叠", "Tumpukan sampel", "Chồng hàng mẫu"),
    icon("scissors", "icon-purchase", "裁剪加工", "Gunting & potong", "Cắt may"),
    icon("ruler", "icon-purchase", "测量尺", "Penggaris ukur", "Thước đo"),
    icon("checkmark.seal", "icon-purchase", "质检合格", "Lulus uji mutu", "Đạt kiểm định"),
    icon("seal", "icon-purchase", "印章封签", "Segel", "Con dấu niêm phong"),
    icon("tshirt", "icon-purchase", "服装布料", "Pakaian & kain", "Quần áo & vải"),
    icon("pencil", "icon-office", "文具", "Alat tulis", "Văn phòng phẩm"),
    icon("pencil.and.ruler", "icon-office", "绘图文具", "Alat gambar", "Dụng cụ vẽ"),
    icon("paperclip", "icon-office", "回形针", "Klip kertas", "Kẹp giấy"),
    icon("folder", "icon-office", "文件夹", "Map dokumen", "Bìa hồ sơ"),
    icon("doc", "icon-office", "文件纸张", "Kertas dokumen", "Giấy tờ"),
    icon("doc.text", "icon-office", "合同单据", "Kontrak & dokumen", "Hợp đồng & chứng từ"),
    icon("doc.on.doc", "icon-office", "复印件", "Salinan dokumen", "Bản sao"),
    icon("printer", "icon-office", "打印机", "Printer", "Máy in"),
    icon("archivebox", "icon-office", "归档箱", "Kotak arsip", "Hộp lưu trữ"),
    icon("tray", "icon-office", "文件盘", "Baki dokumen", "Khay tài liệu"),
    icon("tray.full", "icon-office", "待办文件", "Dokumen menumpuk", "Khay hồ sơ đầy"),
    icon("envelope", "icon-office", "信封邮件", "Amplop & surat", "Phong bì & thư"),
    icon("calendar", "icon-office", "日历日程", "Kalender", "Lịch"),
    icon("bookmark", "icon-office", "书签", "Penanda buku", "Đánh dấu trang"),
    icon("book", "icon-office", "书籍资料", "Buku", "Sách"),
    icon("books.vertical", "icon-office", "图书资料", "Koleksi buku", "Tủ sách"),
    icon("fork.knife", "icon-meals", "工作用餐", "Makan kerja", "Bữa ăn công việc"),
    icon("cup.and.saucer", "icon-meals", "茶点咖啡", "Teh & kopi", "Trà & cà phê"),
    icon("mug", "icon-meals", "马克杯", "Mug", "Cốc uống"),
    icon("waterbottle", "icon-meals", "瓶装水", "Air kemasan", "Nước đóng chai"),
    icon("takeoutbag.and.cup.and.straw", "icon-meals", "外卖餐饮", "Makanan pesan antar",
         "Đồ ăn mang đi"),
    icon("carrot", "icon-meals", "蔬菜食材", "Sayuran", "Rau củ"),
    icon("fish", "icon-meals", "海鲜食材", "Ikan & hasil laut", "Cá & hải sản"),
    icon("birthday.cake", "icon-meals", "生日蛋糕", "Kue ulang tahun", "Bánh sinh nhật"),
    icon("refrigerator", "icon-meals", "冰箱", "Kulkas", "Tủ lạnh"),
    icon("microwave", "icon-meals", "微波炉", "Microwave", "Lò vi sóng"),
    icon("oven", "icon-meals", "烤箱", "Oven", "Lò nướng"),
    icon("stove", "icon-meals", "灶具", "Kompor", "Bếp nấu"),
    icon("sink", "icon-meals", "水槽", "Bak cuci", "Bồn rửa"),
    icon("frying.pan", "icon-meals", "厨房锅具", "Wajan", "Chảo nấu"),
    icon("carrot.fill", "icon-meals", "生鲜食材", "Bahan segar", "Thực phẩm tươi"),
    icon("drop", "icon-daily", "日常用水", "Air sehari-hari", "Nước sinh hoạt"),
    icon("drop.degreesign", "icon-daily", "热水", "Air panas", "Nước nóng"),
    icon("sparkles", "icon-daily", "清洁整理", "Bersih-bersih", "Dọn dẹp"),
    icon("bubbles.and.sparkles", "icon-daily", "洗涤用品", "Sabun & deterjen",
         "Xà phòng & chất tẩy"),
    icon("shower", "icon-daily", "淋浴", "Pancuran", "Vòi sen"),
    icon("bathtub", "icon-daily", "浴室", "Kamar mandi", "Phòng tắm"),
    icon("toilet", "icon-daily", "卫生间", "Toilet", "Nhà vệ sinh"),
    icon("washer", "icon-daily", "洗衣机", "Mesin cuci", "Máy giặt"),
    icon("dryer", "icon-daily", "烘干机", "Mesin pengering", "Máy sấy"),
    icon("bubbles.and.sparkles.fill", "icon-daily", "深度清洁", "Pembersihan menyeluruh",
         "Tổng vệ sinh"),
    icon("trash", "icon-daily", "垃圾处理", "Sampah", "Rác thải"),
    icon("trash.slash", "icon-daily", "垃圾减量", "Pengurangan sampah", "Giảm rác thải"),
    icon("square.stack", "icon-daily", "纸巾耗材", "Tisu", "Khăn giấy"),
    icon("lightbulb", "icon-daily", "照明灯具", "Lampu", "Đèn chiếu sáng"),
    icon("person", "icon-people", "人员工资", "Karyawan & gaji", "Nhân sự & lương"),
    icon("person.2", "icon-people", "团队协作", "Tim kerja", "Đội nhóm"),
    icon("person.3", "icon-people", "会议团建", "Rapat & kegiatan tim", "Họp & hoạt động nhóm"),
    icon("person.badge.plus", "icon-people", "招聘入职", "Rekrutmen", "Tuyển dụng"),
    icon("person.badge.minus", "icon-people", "员工离职", "Karyawan keluar", "Nghỉ việc"),
    icon("person.crop.rectangle", "icon-people", "达人博主", "Kreator & influencer",
         "Người sáng tạo nội dung"),
    icon("person.text.rectangle", "icon-people", "证件名片", "Kartu identitas", "Thẻ & danh thiếp"),
    icon("clock", "icon-people", "工时", "Jam kerja", "Giờ làm"),
    icon("timer", "icon-people", "计时", "Pengatur waktu", "Bấm giờ"),
    icon("hourglass", "icon-people", "期限", "Tenggat waktu", "Thời hạn"),
    icon("star", "icon-people", "奖励", "Penghargaan", "Khen thưởng"),
    icon("heart", "icon-people", "员工关怀", "Kepedulian karyawan", "Chăm lo nhân viên"),
    icon("cross.case", "icon-people", "医疗急救", "P3K & medis", "Y tế & sơ cứu"),
    icon("graduationcap", "icon-people", "培训学习", "Pelatihan & belajar", "Đào tạo & học tập"),
    icon("figure.walk", "icon-people", "外勤", "Kerja lapangan", "Công tác bên ngoài"),
    icon("building.2", "icon-premises", "经营场地", "Tempat usaha", "Mặt bằng kinh doanh"),
    icon("building", "icon-premises", "写字楼", "Gedung kantor", "Tòa nhà văn phòng"),
    icon("house", "icon-premises", "住房宿舍", "Rumah & mes", "Nhà ở"),
    icon("storefront", "icon-premises", "门店", "Toko", "Cửa hàng"),
    icon("door.left.hand.open", "icon-premises", "门禁出入", "Pintu & akses", "Cửa ra vào"),
    icon("window.horizontal", "icon-premises", "门窗", "Jendela", "Cửa sổ"),
    icon("chair", "icon-premises", "座椅", "Kursi", "Ghế"),
    icon("table.furniture", "icon-premises", "桌子", "Meja", "Bàn"),
    icon("cabinet", "icon-premises", "柜子", "Lemari", "Tủ"),
    icon("bed.double", "icon-premises", "床铺", "Tempat tidur", "Giường"),
    icon("sofa", "icon-premises", "沙发", "Sofa", "Ghế sofa"),
    icon("fan", "icon-premises", "风扇", "Kipas angin", "Quạt"),
    icon("air.conditioner.horizontal", "icon-premises", "空调", "AC", "Máy điều hòa"),
    icon("humidifier", "icon-premises", "加湿器", "Pelembap udara", "Máy tạo ẩm"),
    icon("dehumidifier", "icon-premises", "除湿机", "Penghilang lembap", "Máy hút ẩm"),
    icon("heater.vertical", "icon-premises", "取暖器", "Pemanas ruangan", "Máy sưởi"),
    icon("wrench", "icon-tools", "维修工具", "Kunci perkakas", "Cờ lê sửa chữa"),
    icon("screwdriver", "icon-tools", "螺丝刀", "Obeng", "Tua vít"),
    icon("hammer", "icon-tools", "锤子", "Palu", "Búa"),
    icon("wrench.and.screwdriver", "icon-tools", "维修保养", "Servis & perbaikan",
         "Bảo trì & sửa chữa"),
    icon("gearshape", "icon-tools", "机械零件", "Suku cadang mesin", "Phụ tùng máy"),
    icon("gearshape.2", "icon-tools", "生产设备", "Mesin produksi", "Máy móc sản xuất"),
    icon("paintbrush", "icon-tools", "装修涂刷", "Cat & kuas", "Sơn & cọ"),
    icon("paintbrush.pointed", "icon-tools", "美工设计", "Desain grafis", "Thiết kế đồ họa"),
    icon("level", "icon-tools", "水平仪", "Waterpas", "Thước thủy"),
    icon("thermometer", "icon-tools", "温度计", "Termometer", "Nhiệt kế"),
    icon("gauge.with.dots.needle.50percent", "icon-tools", "仪表计量", "Alat ukur", "Đồng hồ đo"),
    icon("powerplug", "icon-tools", "电源插座", "Steker & stopkontak", "Phích cắm & ổ điện"),
    icon("bolt", "icon-tools", "电力", "Listrik", "Điện năng"),
    icon("battery.100percent", "icon-tools", "电池", "Baterai", "Pin"),
    icon("flashlight.off.fill", "icon-tools", "手电筒", "Senter", "Đèn pin"),
    icon("desktopcomputer", "icon-digital", "台式电脑", "Komputer desktop", "Máy tính để bàn"),
    icon("laptopcomputer", "icon-digital", "笔记本电脑", "Laptop", "Máy tính xách tay"),
    icon("display", "icon-digital", "显示器", "Monitor", "Màn hình"),
    icon("keyboard", "icon-digital", "键盘", "Papan ketik", "Bàn phím"),
    icon("computermouse", "icon-digital", "鼠标", "Mouse komputer", "Chuột máy tính"),
    icon("iphone", "icon-digital", "手机", "Ponsel", "Điện thoại di động"),
    icon("ipad", "icon-digital", "平板电脑", "Tablet", "Máy tính bảng"),
    icon("phone", "icon-digital", "电话", "Telepon", "Điện thoại bàn"),
    icon("headphones", "icon-digital", "耳机", "Headset", "Tai nghe"),
    icon("wifi", "icon-digital", "无线网络", "Jaringan Wi-Fi", "Mạng Wi-Fi"),
    icon("network", "icon-digital", "网络设备", "Perangkat jaringan", "Thiết bị mạng"),
    icon("externaldrive", "icon-digital", "存储硬盘", "Hard disk", "Ổ cứng"),
    icon("server.rack", "icon-digital", "服务器", "Server", "Máy chủ"),
    icon("app", "icon-digital", "应用软件", "Aplikasi", "Ứng dụng"),
    icon("globe", "icon-digital", "网站", "Situs web", "Trang web"),
    icon("link", "icon-digital", "链接", "Tautan", "Liên kết"),
    icon("cable.connector", "icon-digital", "数据线", "Kabel data", "Cáp kết nối"),
    icon("car", "icon-transport", "公务车辆", "Kendaraan dinas", "Xe công vụ"),
    icon("bus", "icon-transport", "公交大巴", "Bus", "Xe buýt"),
    icon("tram", "icon-transport", "轨道交通", "Kereta", "Tàu điện"),
    icon("airplane", "icon-transport", "航班", "Penerbangan", "Chuyến bay"),
    icon("ferry", "icon-transport", "轮渡船运", "Kapal feri", "Phà & tàu thủy"),
    icon("bicycle", "icon-transport", "自行车", "Sepeda", "Xe đạp"),
    icon("scooter", "icon-transport", "电动滑板车", "Skuter", "Xe scooter"),
    icon("fuelpump", "icon-transport", "加油", "Pengisian bahan bakar", "Đổ xăng"),
    icon("parkingsign", "icon-transport", "停车", "Parkir", "Bãi đỗ xe"),
    icon("road.lanes", "icon-transport", "道路通行", "Jalan & tol", "Đường sá"),
    icon("steeringwheel", "icon-transport", "司机驾驶", "Sopir", "Tài xế"),
    icon("car.side", "icon-transport", "私车公用", "Mobil pribadi untuk dinas",
         "Xe cá nhân đi công việc"),
    icon("suitcase", "icon-transport", "出差行李", "Koper perjalanan", "Hành lý công tác"),
    icon("ticket", "icon-transport", "票券", "Tiket", "Vé"),
    icon("map", "icon-transport", "地图导航", "Peta", "Bản đồ"),
    icon("truck.box", "icon-logistics", "快递货运", "Kurir & angkutan barang",
         "Chuyển phát & vận tải"),
    icon("box.truck", "icon-logistics", "厢式货车", "Truk boks", "Xe tải thùng"),
    icon("arrow.up.and.down.square", "icon-logistics", "装卸", "Bongkar muat barang", "Bốc dỡ"),
    icon("square.stack.3d.down.right", "icon-logistics", "货物码放", "Susunan barang",
         "Xếp hàng hóa"),
    icon("cart.fill", "icon-logistics", "搬运推车", "Troli angkut", "Xe đẩy hàng"),
    icon("scale.3d", "icon-logistics", "称重计量", "Penimbangan", "Cân hàng"),
    icon("shippingbox.and.arrow.backward", "icon-logistics", "退货退件", "Barang retur",
         "Hàng hoàn trả"),
    icon("cube.box.fill", "icon-logistics", "整箱货物", "Barang per dus", "Hàng nguyên thùng"),
    icon("checklist", "icon-logistics", "拣货清单", "Daftar picking", "Danh sách soạn hàng"),
    icon("list.number", "icon-logistics", "库存编号", "Nomor stok", "Mã hàng tồn kho"),
    icon("arrow.up.bin", "icon-logistics", "出库", "Barang keluar gudang", "Xuất kho"),
    icon("tray.and.arrow.down", "icon-logistics", "入库", "Barang masuk gudang", "Nhập kho"),
    icon("arrow.triangle.2.circlepath", "icon-logistics", "周转循环", "Perputaran barang",
         "Luân chuyển hàng"),
    icon("location", "icon-logistics", "配送地址", "Alamat pengiriman", "Địa chỉ giao hàng"),
    icon("creditcard", "icon-finance", "收款设备", "Perangkat pembayaran", "Thiết bị thanh toán"),
    icon("banknote", "icon-finance", "现金", "Uang tunai", "Tiền mặt"),
    icon("building.columns", "icon-finance", "银行", "Bank", "Ngân hàng"),
    icon("percent", "icon-finance", "费率佣金", "Tarif & komisi", "Tỷ lệ & hoa hồng"),
    icon("sum", "icon-finance", "汇总记账", "Pembukuan", "Sổ sách tổng hợp"),
    icon("equal", "icon-finance", "对账", "Rekonsiliasi", "Đối chiếu"),
    icon("plusminus", "icon-finance", "调整差额", "Penyesuaian", "Điều chỉnh chênh lệch"),
    icon("number", "icon-finance", "编号", "Nomor", "Số hiệu"),
    icon("arrow.left.arrow.right", "icon-finance", "转账往来", "Transfer dana", "Chuyển tiền"),
    icon("arrow.down", "icon-finance", "收款入账", "Dana masuk", "Tiền vào"),
    icon("arrow.up", "icon-finance", "付款出账", "Dana keluar", "Tiền ra"),
    icon("doc.plaintext", "icon-finance", "发票账单", "Faktur & tagihan", "Hóa đơn"),
    icon("list.bullet.rectangle", "icon-finance", "明细清单", "Rincian", "Bảng kê chi tiết"),
    icon("rectangle.stack", "icon-finance", "平台账户", "Akun platform", "Tài khoản nền tảng"),
    icon("wallet.pass", "icon-finance", "电子钱包", "Dompet digital", "Ví điện tử"),
    icon("megaphone", "icon-marketing", "广告宣传", "Iklan & promosi", "Quảng cáo & quảng bá"),
    icon("camera", "icon-marketing", "摄影", "Fotografi", "Chụp ảnh"),
    icon("photo", "icon-marketing", "图片素材", "Gambar", "Hình ảnh"),
    icon("photo.on.rectangle", "icon-marketing", "海报物料", "Poster & materi cetak", "Áp phích"),
    icon("video", "icon-marketing", "视频", "Video", "Video"),
    icon("film", "icon-marketing", "影片制作", "Film", "Phim"),
    icon("mic", "icon-marketing", "直播录音", "Mikrofon & siaran", "Micro & phát trực tiếp"),
    icon("speaker.wave.2", "icon-marketing", "音响", "Pengeras suara", "Loa"),
    icon("flag", "icon-marketing", "展会活动", "Pameran & acara", "Sự kiện & triển lãm"),
    icon("gift", "icon-marketing", "礼品", "Hadiah", "Quà tặng"),
    icon("chart.bar", "icon-marketing", "数据分析", "Analisis data", "Phân tích dữ liệu"),
    icon("chart.pie", "icon-marketing", "市场份额", "Pangsa pasar", "Thị phần"),
    icon("target", "icon-marketing", "营销目标", "Target pemasaran", "Mục tiêu tiếp thị"),
    icon("bubble.left.and.bubble.right", "icon-marketing", "客户沟通", "Komunikasi pelanggan",
         "Trao đổi với khách hàng"),
    icon("briefcase", "icon-services", "专业服务", "Jasa profesional", "Dịch vụ chuyên môn"),
    icon("doc.badge.gearshape", "icon-services", "证照办理", "Pengurusan izin", "Làm giấy phép"),
    icon("signature", "icon-services", "签约", "Tanda tangan kontrak", "Ký kết hợp đồng"),
    icon("character.bubble", "icon-services", "翻译", "Terjemahan", "Phiên dịch"),
    icon("message", "icon-services", "短信消息", "Pesan", "Tin nhắn"),
    icon("bubble.left", "icon-services", "咨询", "Konsultasi", "Tư vấn"),
    icon("questionmark.circle", "icon-services", "疑问求助", "Bantuan", "Hỏi đáp"),
    icon("lifepreserver", "icon-services", "售后支持", "Dukungan purnajual", "Hỗ trợ sau bán hàng"),
    icon("hand.raised", "icon-services", "赔偿补偿", "Ganti rugi", "Bồi thường"),
    icon("hand.thumbsup", "icon-services", "客户好评", "Ulasan positif", "Đánh giá tốt"),
    icon("checkmark.circle", "icon-services", "完成交付", "Pekerjaan selesai",
         "Hoàn tất công việc"),
    icon("ellipsis", "icon-services", "其他工作用途", "Keperluan kerja lainnya",
         "Mục đích công việc khác"),
    icon("shield", "icon-safety", "企业保险", "Asuransi usaha", "Bảo hiểm doanh nghiệp"),
    icon("lock.shield", "icon-safety", "安保防护", "Pengamanan", "An ninh bảo vệ"),
    icon("lock", "icon-safety", "门锁", "Kunci pintu", "Khóa cửa"),
    icon("key", "icon-safety", "钥匙", "Kunci", "Chìa khóa"),
    icon("camera.metering.center.weighted", "icon-safety", "监控摄像", "CCTV", "Camera giám sát"),
    icon("exclamationmark.triangle", "icon-safety", "安全警示", "Peringatan bahaya",
         "Cảnh báo nguy hiểm"),
    icon("flame", "icon-safety", "消防燃气", "Api & gas", "Lửa & gas"),
    icon("bell", "icon-safety", "警报提醒", "Alarm", "Chuông báo"),
    icon("bandage", "icon-safety", "急救用品", "Perban & P3K", "Băng cứu thương"),
    icon("cross", "icon-safety", "医疗", "Layanan kesehatan", "Y tế"),
    icon("eye", "icon-safety", "巡查检查", "Pengawasan", "Giám sát"),
    icon("hand.raised.slash", "icon-safety", "禁止事项", "Larangan", "Điều cấm"),
    icon("leaf", "icon-environment", "绿植环保", "Tanaman & lingkungan", "Cây xanh & môi trường"),
    icon("tree", "icon-environment", "园林绿化", "Pertamanan", "Cảnh quan cây xanh"),
    icon("sun.max", "icon-environment", "防暑降温", "Cuaca panas", "Chống nóng"),
    icon("cloud.rain", "icon-environment", "雨天防护", "Musim hujan", "Mùa mưa"),
    icon("umbrella", "icon-environment", "雨具", "Payung", "Ô dù"),
    icon("snowflake", "icon-environment", "冷藏冷冻", "Pendingin & beku", "Đông lạnh"),
    icon("wind", "icon-environment", "通风", "Ventilasi", "Thông gió"),
    icon("aqi.medium", "icon-environment", "空气质量", "Kualitas udara", "Chất lượng không khí"),
    icon("humidity", "icon-environment", "湿度控制", "Kelembapan", "Độ ẩm"),
    icon("bolt.car", "icon-environment", "电动车充电", "Pengisian kendaraan listrik",
         "Sạc xe điện"),
    icon("arrow.3.trianglepath", "icon-environment", "回收利用", "Daur ulang", "Tái chế"),
    icon("globe.asia.australia", "icon-environment", "跨境业务", "Usaha lintas negara",
         "Kinh doanh xuyên biên giới"),
};

// Counts rows at compile time, so a row added or dropped by accident stops the build. A deliberate
// change needs this number updated, along with the matching entry in the English icon table and
// the totals quoted in the headers. The catalog's full list is longer: the presets use two symbols
// that have no row here, "play.rectangle" and "signpost.right", which gives 218 + 2 = 220.
static_assert(std::size(kIcons) == 218);

// Adds the English name to a map that holds the other languages. The map is taken by value, so the
// caller's copy stays as it was and a temporary can be moved straight in. Groups and icons share
// this helper and differ only in the table passed as `english`; the key has to come from the same
// id space as that table.
QMap<QString, QString> withEnglish(QMap<QString, QString> names, const QString &key,
                                   const QHash<QString, QString> &english)
{
    // The key is passed twice: once to look up and once as the default. A key without an English
    // entry therefore gets itself as its name, so "icon-office" would read "icon-office". The
    // English slot is filled either way, which means that an English lookup shows the id in that
    // case and does not go on to the Chinese name.
    names.insert(CatalogNames::kEnglish, english.value(key, key));
    // Returning a by-value parameter moves it, so the finished map is not copied on the way out.
    return names;
}

} // namespace

namespace EnterpriseIconLibrary {

// Gives the order of the groups, which groupNames() cannot do because a QHash has no defined
// order. Code that shows groups should walk this list and look each id up in groupNames().
const QStringList &groups()
{
    // The lambda is called on the spot and its result initialises the static, so the loop runs
    // once, on the first call. If building throws, the static stays uninitialised and the next
    // call tries again.
    static const QStringList list = [] {
        QStringList built;
        // Array order becomes display order; nothing sorts the ids afterwards.
        for (const IconGroupRow &row : kIconGroups)
            built.append(QString::fromUtf8(row.id));
        return built;
    }();
    // The static lives until the program's static objects are destroyed, so callers may keep the
    // reference. Taking a copy is cheap too, because Qt containers share their data until one is
    // modified.
    return list;
}

// Maps each group id to its names in four languages. icons() calls this while it builds its own
// list, so this function must not call icons() in turn: entering a static's initialisation again
// from within itself is undefined behaviour.
const QHash<QString, QMap<QString, QString>> &groupNames()
{
    // A separate static from the one in groups(), so either function can be called first and
    // neither builds the other.
    static const QHash<QString, QMap<QString, QString>> map = [] {
        QHash<QString, QMap<QString, QString>> built;
        // std::size is unsigned and reserve takes a signed qsizetype, hence the explicit cast.
        // Reserving up front avoids rehashing while the rows go in.
        built.reserve(qsizetype(std::size(kIconGroups)));
        for (const IconGroupRow &row : kIconGroups) {
            // Converted once and used twice, as the hash key and as the key of the English lookup.
            const QString id = QString::fromUtf8(row.id);
            // The three translations are turned into a map first and English is merged in second,
            // so the value stored is already complete. A repeated id would replace the earlier
            // entry, leaving the hash with fewer groups than the array has rows; ids must
            // therefore be unique.
            built.insert(id,
                         withEnglish(CatalogNames::names(row.zh, row.idn, row.vi), id,
                                     EnterpriseEnglishNames::groups()));
        }
        return built;
    }();
    // Hands out the shared hash itself. Look ids up with value() or constFind(): value() returns
    // an empty map for an unknown id and inserts nothing.
    return map;
}

// Builds the full icon records, search text included, so that a search needs no table lookups per
// icon. The first call does the most work in this file, because it also triggers the group names
// if nobody has asked for them yet.
const QList<EnterpriseCategoryIcon> &icons()
{
    // Concurrent first callers wait here until one of them has finished the build, so no thread
    // sees a list that is only partly filled.
    static const QList<EnterpriseCategoryIcon> list = [] {
        QList<EnterpriseCategoryIcon> built;
        // The row count is known, so one allocation is enough for the whole list.
        built.reserve(qsizetype(std::size(kIcons)));
        // Keeps array order, in which the icons of a group stand next to each other. A new icon
        // belongs inside the run of its group; appending it at the end of the array would split
        // that group in two.
        for (const IconRow &row : kIcons) {
            // Used as the id, as the English lookup key and as the first search word, so it is
            // converted once and shared.
            const QString symbol = QString::fromUtf8(row.symbol);
            // Kept as a QString because it is both stored in the icon and used to look up the
            // group's names below.
            const QString group = QString::fromUtf8(row.group);
            // A named local rather than an argument built in place, since the names are read for
            // the search text before they are moved into the icon. The key is the symbol here, so
            // the English table has to be the one for icons, not the one for groups.
            QMap<QString, QString> names = withEnglish(CatalogNames::names(row.zh, row.idn, row.vi),
                                                       symbol, EnterpriseEnglishNames::icons());
            // The search text: the symbol, the icon's names, then its group's names.
            QStringList words{ symbol };
            // QMap returns its values in ascending key order: "en-US", "id-ID", "vi-VN", "zh-CN".
            // For "cart" this appends the English name, then "Keranjang belanja", "Xe mua hàng"
            // and "采购车". English is already present because withEnglish ran first.
            words += names.values();
            // For "cart" the group is "icon-purchase", so its English name, "Pembelian & bahan",
            // "Mua hàng & vật tư" and "采购物料" follow, which makes 1 + 4 + 4 = 9 pieces. A search
            // for a group's name thus finds every icon in that group. value() yields an empty map
            // for an unknown group, and then no words are added.
            words += groupNames().value(group).values();
            // The order must match the fields of EnterpriseCategoryIcon: id, group, names,
            // keywords. Moving `names` is fine at this point because `words` holds its own strings
            // and the map is not read again. The single space keeps neighbouring names apart, so a
            // query cannot match across two names that would otherwise run together.
            built.append({ symbol, group, std::move(names), words.join(QLatin1Char(' ')) });
        }
        return built;
    }();
    // Each caller gets the same list, in library order. The catalog's own icon list starts from
    // these entries and adds to them, so it has to work on a copy; this one is const.
    return list;
}

} // namespace EnterpriseIconLibrary
