<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>AlarmSchemeCommon</name>
    <message>
        <location filename="../ClientPlatform/Common/AlarmSchemeCommon.cpp" line="+16"/>
        <source>Motion Detection</source>
        <translation>移动侦测</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>External Alarm</source>
        <translation>外部报警</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Video Tampering</source>
        <translation>视频遮挡</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Scene Change</source>
        <translation>场景变更</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Video Signal Exception</source>
        <translation>视频信号异常</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Video Loss</source>
        <translation>视频丢失</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Camera Offline</source>
        <translation>摄像机离线</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Audio Input Exception</source>
        <translation>音频输入异常</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Audio Loss</source>
        <translation>音频丢失</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PIR Alarm</source>
        <translation>PIR 报警</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Snapshot Exception</source>
        <translation>抓图异常</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Recording Exception</source>
        <translation>录像异常</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stream Exception</source>
        <translation>码流异常</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Network Disconnected</source>
        <translation>网络断开</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Disk Error</source>
        <translation>硬盘错误</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Disk Full</source>
        <translation>硬盘满</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IP Conflict</source>
        <translation>IP 冲突</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Illegal Access</source>
        <translation>非法访问</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Device Offline</source>
        <translation>设备离线</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Thermal Device Alarm</source>
        <translation>热成像设备报警</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>People Count Exceeded</source>
        <translation>人数超限</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Queue Too Long</source>
        <translation>排队过长</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Crowd Density Exceeded</source>
        <translation>人群密度超限</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Queue Waiting Time Exceeded</source>
        <translation>排队等待超时</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Occupancy Limit Reached</source>
        <translation>区域人数已达上限</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Entry Count Reached</source>
        <translation>进入人数已达上限</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Exit Count Reached</source>
        <translation>离开人数已达上限</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Walking Against Flow</source>
        <translation>逆行</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dwell Time Exceeded</source>
        <translation>停留超时</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tailgating</source>
        <translation>尾随</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>People Count Below Minimum</source>
        <translation>人数低于下限</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Image Too Dark</source>
        <translation>画面过暗</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Image Too Bright</source>
        <translation>画面过亮</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Image Color Cast</source>
        <translation>画面偏色</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Image Out of Focus</source>
        <translation>画面虚焦</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>High Temperature</source>
        <translation>高温</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low Temperature</source>
        <translation>低温</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Temperature Difference</source>
        <translation>温差</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Fire Detection</source>
        <translation>火点检测</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Smoke Detection</source>
        <translation>烟雾检测</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No Helmet</source>
        <translation>未戴安全帽</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No Safety Vest</source>
        <translation>未穿反光衣</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No Mask</source>
        <translation>未戴口罩</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Phone Use Detected</source>
        <translation>打电话检测</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Smoking Detected</source>
        <translation>吸烟检测</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sleeping on Duty</source>
        <translation>睡岗</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Leaving Post</source>
        <translation>离岗</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fall Detected</source>
        <translation>跌倒检测</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fighting Detected</source>
        <translation>打架检测</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Running Detected</source>
        <translation>奔跑检测</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Climbing Detected</source>
        <translation>攀高检测</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Crowd Gathering</source>
        <translation>人员聚集</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lying on Ground</source>
        <translation>人员倒地</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Scream Detected</source>
        <translation>尖叫检测</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Glass Break Detected</source>
        <translation>玻璃破碎检测</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gunshot Detected</source>
        <translation>枪声检测</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sound Level Rise</source>
        <translation>声强陡升</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sound Level Drop</source>
        <translation>声强陡降</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Crying Detected</source>
        <translation>哭声检测</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Wrong-Way Driving</source>
        <translation>车辆逆行</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Illegal Lane Change</source>
        <translation>违法变道</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Red Light Violation</source>
        <translation>闯红灯</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Speeding</source>
        <translation>超速</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Traffic Congestion</source>
        <translation>交通拥堵</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pedestrian on Roadway</source>
        <translation>行人闯入车道</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vehicle Stopped on Road</source>
        <translation>违停</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Illegal U-Turn</source>
        <translation>违法掉头</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Emergency Lane Occupied</source>
        <translation>占用应急车道</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Traffic Accident</source>
        <translation>交通事故</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Human Detection</source>
        <translation>人体检测</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vehicle Detection</source>
        <translation>机动车检测</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Non-Motor Vehicle Detection</source>
        <translation>非机动车检测</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Animal Detection</source>
        <translation>动物检测</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>License Plate Recognition</source>
        <translation>车牌识别</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Blocklisted Plate</source>
        <translation>黑名单车牌</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Allowlisted Plate</source>
        <translation>白名单车牌</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Face Blocklist Match</source>
        <translation>人脸黑名单比对成功</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Face Allowlist Match</source>
        <translation>人脸白名单比对成功</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stranger Detected</source>
        <translation>陌生人检测</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unknown Plate</source>
        <translation>未识别车牌</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Line Crossing</source>
        <translation>越界侦测</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Intrusion</source>
        <translation>区域入侵</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Region Exiting</source>
        <translation>离开区域</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Object Removal</source>
        <translation>物品搬移</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Parking Detection</source>
        <translation>停车检测</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fast Moving</source>
        <translation>快速移动</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Abandoned Object</source>
        <translation>物品遗留</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Loitering</source>
        <translation>徘徊检测</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Line Crossing Count</source>
        <translation>过线计数</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Region Entrance</source>
        <translation>进入区域</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Thrown Object</source>
        <translation>高空抛物</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Face Detection</source>
        <translation>人脸检测</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Face Recognition</source>
        <translation>人脸识别</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Alarm %1</source>
        <translation>报警 %1</translation>
    </message>
</context>
<context>
    <name>BackupCommands</name>
    <message>
        <location filename="../ClientShell/BackupCommands.cpp" line="+34"/>
        <source>%1: %2 %</source>
        <translation>%1：%2 %</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Backing up</source>
        <translation>正在备份</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Backup written to &quot;%1&quot;.</source>
        <translation>备份已写入“%1”。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The backup &quot;%1&quot; could not be written.</source>
        <translation>无法写入备份“%1”。</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+18"/>
        <source>Checking</source>
        <translation>正在检查</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>The settings of &quot;%1&quot; are put in place at the next start.</source>
        <translation>“%1”中的设置将在下次启动时生效。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The restore of &quot;%1&quot; is put in place at the next start.</source>
        <translation>“%1”的恢复将在下次启动时生效。</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>The password file &quot;%1&quot; cannot be read.</source>
        <translation>无法读取密码文件“%1”。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The password file &quot;%1&quot; holds no password.</source>
        <translation>密码文件“%1”中没有密码。</translation>
    </message>
</context>
<context>
    <name>BackupPasswordDialog</name>
    <message>
        <location filename="../SystemConfig/CompUI/BackupPasswordDialog.cpp" line="+26"/>
        <source>Backup password</source>
        <translation>备份密码</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Enter a password for the backup &quot;%1&quot;. A lost password cannot be recovered: the backup cannot be restored without it.</source>
        <translation>请为备份“%1”输入密码。密码丢失后无法找回：没有密码将无法恢复该备份。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The backup &quot;%1&quot; is encrypted. Enter its password.</source>
        <translation>备份“%1”已加密，请输入其密码。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Password again</source>
        <translation>确认密码</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Enter a password.</source>
        <translation>请输入密码。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The two passwords do not match. Enter them again.</source>
        <translation>两次输入的密码不一致，请重新输入。</translation>
    </message>
</context>
<context>
    <name>ClientMainWindow</name>
    <message>
        <location filename="../ClientShell/ClientMainWindow.cpp" line="+25"/>
        <location line="+5"/>
        <source>Harrier-Desk</source>
        <translation>Harrier-Desk</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+41"/>
        <source>System Configuration</source>
        <translation>系统配置</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 Quit anyway?</source>
        <translation>%1 仍要退出吗？</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Pictures: %1    Records: %2</source>
        <translation>图片：%1    录像：%2</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>The clock of these devices could not be set to the PC time: %1</source>
        <translation>以下设备的时间未能校准为电脑时间：%1</translation>
    </message>
</context>
<context>
    <name>LanguagePackageArchive</name>
    <message>
        <location filename="../SystemConfig/CompUI/LanguagePackageArchive.cpp" line="+307"/>
        <location line="+53"/>
        <source>The archiver &quot;%1&quot; cannot be started.</source>
        <translation>无法启动解压程序“%1”。</translation>
    </message>
    <message>
        <location line="-51"/>
        <location line="+55"/>
        <source>The package is damaged or its password is wrong.</source>
        <translation>语言包已损坏或密码错误。</translation>
    </message>
    <message>
        <location line="-45"/>
        <source>&quot;%1&quot; in the package is larger than its listing says; the package is refused.</source>
        <translation>语言包中的“%1”比其列表所示更大，已拒绝导入。</translation>
    </message>
    <message>
        <location line="+71"/>
        <location line="+14"/>
        <source>The package holds a file outside its folder (&quot;%1&quot;) and is refused.</source>
        <translation>语言包中含有指向其目录之外的文件（“%1”），已拒绝导入。</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>The package holds a link (&quot;%1&quot;) and is refused.</source>
        <translation>语言包中含有链接（“%1”），已拒绝导入。</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The size of &quot;%1&quot; in the package is not known.</source>
        <translation>无法确定语言包中“%1”的大小。</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>The package holds no files.</source>
        <translation>语言包中没有文件。</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>The package holds &quot;%1&quot;, which is not in the folder of its language &quot;%2&quot;, and is refused.</source>
        <translation>语言包中含有“%1”，它不在其语言“%2”的文件夹中，已拒绝导入。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The package holds &quot;%1&quot; more than once and is refused.</source>
        <translation>语言包中多次含有“%1”，已拒绝导入。</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The package &quot;%1&quot; is not a regular file and is refused.</source>
        <translation>语言包“%1”不是普通文件，已拒绝导入。</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+22"/>
        <source>The package &quot;%1&quot; cannot be read.</source>
        <translation>无法读取语言包“%1”。</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>The package unpacks to %1 MiB, more than the %2 MiB allowed.</source>
        <translation>语言包解压后为 %1 MiB，超过允许的 %2 MiB。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The folder &quot;%1&quot; cannot be created.</source>
        <translation>无法创建文件夹“%1”。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The package unpacks to %1 MiB, but only %2 MiB are free in &quot;%3&quot;.</source>
        <translation>语言包解压后为 %1 MiB，但“%3”中仅剩 %2 MiB 可用空间。</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>The package &quot;%1&quot; unpacks to more than the %2 MiB free in &quot;%3&quot;.</source>
        <translation>语言包“%1”解压后超过“%3”中可用的 %2 MiB 空间。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The package &quot;%1&quot; unpacks to more than the %2 MiB allowed.</source>
        <translation>语言包“%1”解压后超过允许的 %2 MiB。</translation>
    </message>
    <message>
        <location line="-336"/>
        <location line="+39"/>
        <location line="+283"/>
        <source>The folder &quot;%1&quot; cannot be written.</source>
        <translation>无法写入文件夹“%1”。</translation>
    </message>
    <message>
        <location line="-287"/>
        <source>The file &quot;%1&quot; cannot be written (%2).</source>
        <translation>无法写入文件“%1”（%2）。</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>The package did not unpack completely.</source>
        <translation>语言包未能完整解压。</translation>
    </message>
    <message>
        <location line="-115"/>
        <location line="+5"/>
        <location line="+7"/>
        <source>The file &quot;%1&quot; cannot be written.</source>
        <translation>无法写入文件“%1”。</translation>
    </message>
</context>
<context>
    <name>LxDialog</name>
    <message>
        <location filename="../ClientPlatform/GUI/LxDialog.cpp" line="+26"/>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>LxMessageBox</name>
    <message>
        <location filename="../ClientPlatform/GUI/LxMessageBox.cpp" line="+29"/>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>LxWaitDialog</name>
    <message>
        <location filename="../ClientPlatform/GUI/LxWaitDialog.cpp" line="+13"/>
        <source>Please wait...</source>
        <translation>请稍候……</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>NetApp</name>
    <message>
        <location filename="../ClientPlatform/Mail/MailMessage.cpp" line="+38"/>
        <source>Harrier-Desk test mail</source>
        <translation>Harrier-Desk 测试邮件</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This is a test mail from Harrier-Desk. The alarm mail settings for server %1 work.</source>
        <translation>这是一封来自 Harrier-Desk 的测试邮件。服务器 %1 的报警邮件设置可以正常使用。</translation>
    </message>
</context>
<context>
    <name>PageBindings</name>
    <message>
        <location filename="../SystemConfig/CompUI/PageBindings.cpp" line="+238"/>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>%1-%2 days</source>
        <translation>%1-%2 天</translation>
    </message>
</context>
<context>
    <name>PolicyCommands</name>
    <message>
        <location filename="../ClientShell/PolicyCommands.cpp" line="+58"/>
        <source>The policies in &quot;%1&quot; are valid: %2 managed, %3 recommended.</source>
        <translation>“%1”中的策略有效：强制 %2 项，推荐 %3 项。</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../SystemConfig/CompUI/QSystemPreviewAndRecordCfg.cpp" line="+139"/>
        <source>Main Stream</source>
        <translation>主码流</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Assist Stream</source>
        <translation>辅码流</translation>
    </message>
    <message>
        <location filename="../SystemConfig/CSystemConfigWidget.cpp" line="+39"/>
        <source>SYSTEM_CFG-MODULE</source>
        <translation>系统配置</translation>
    </message>
</context>
<context>
    <name>QRestoreAndBackup</name>
    <message>
        <location filename="../ClientPlatform/Backup/BackupArchivePlugin.cpp" line="+50"/>
        <source>The backup file &quot;%1&quot; cannot be checked: the client&apos;s backup library is missing.</source>
        <translation>无法检查备份文件“%1”：客户端的备份库缺失。</translation>
    </message>
    <message>
        <location filename="../ClientPlatform/Backup/BackupArchiveExtract.cpp" line="+67"/>
        <location filename="../ClientPlatform/Backup/SettingsFileImport.cpp" line="+158"/>
        <source>The file &quot;%1&quot; cannot be read.</source>
        <translation>无法读取文件“%1”。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The file &quot;%1&quot; is not a regular file.</source>
        <translation>文件“%1”不是普通文件。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The file &quot;%1&quot; is not a backup file.</source>
        <translation>文件“%1”不是备份文件。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The backup file &quot;%1&quot; is damaged or incomplete.</source>
        <translation>备份文件“%1”已损坏或不完整。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The backup file &quot;%1&quot; has no valid manifest.</source>
        <translation>备份文件“%1”没有有效的清单。</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../ClientPlatform/Backup/SettingsFileImport.cpp" line="+21"/>
        <source>This file was made by a newer client (%1). Update this client first.</source>
        <translation>此文件由较新的客户端（%1）创建。请先更新本客户端。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The file &quot;%1&quot; is a platform configuration backup, not a data backup.</source>
        <translation>文件“%1”是平台配置备份，不是数据备份。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The file &quot;%1&quot; is a data backup, not a platform configuration backup.</source>
        <translation>文件“%1”是数据备份，不是平台配置备份。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The backup file &quot;%1&quot; holds an entry that may not be restored: &quot;%2&quot;.</source>
        <translation>备份文件“%1”含有不允许还原的条目：“%2”。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The backup file &quot;%1&quot; holds a file where a folder belongs: &quot;%2&quot;.</source>
        <translation>备份文件“%1”在应为文件夹的位置含有文件：“%2”。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The backup file &quot;%1&quot; holds a sparse entry: &quot;%2&quot;.</source>
        <translation>备份文件“%1”含有稀疏条目：“%2”。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The backup file &quot;%1&quot; holds more than %2 entries.</source>
        <translation>备份文件“%1”含有超过 %2 个条目。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The backup file &quot;%1&quot; unpacks to more than %2 MiB.</source>
        <translation>备份文件“%1”解压后超过 %2 MiB。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>There is not enough free space in &quot;%1&quot; to unpack the backup file &quot;%2&quot;.</source>
        <translation>“%1”中没有足够的可用空间来解压备份文件“%2”。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The backup file &quot;%1&quot; does not match its manifest: &quot;%2&quot;.</source>
        <translation>备份文件“%1”与其清单不符：“%2”。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The backup file &quot;%1&quot; has been changed: &quot;%2&quot; does not match its checksum.</source>
        <translation>备份文件“%1”已被修改：“%2”与其校验和不符。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The backup file &quot;%1&quot; is encrypted; its password is needed to restore it.</source>
        <translation>备份文件“%1”已加密，需要输入其密码才能恢复。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The backup file &quot;%1&quot; cannot be opened with this password, or it was not made by this client.</source>
        <translation>无法用此密码打开备份文件“%1”，或者该文件不是由本客户端创建的。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The encrypted backup file &quot;%1&quot; is damaged or has been tampered with.</source>
        <translation>加密备份文件“%1”已损坏或已被篡改。</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../ClientPlatform/Backup/SettingsFileImport.cpp" line="+5"/>
        <location filename="../ClientPlatform/Backup/StagedImport.cpp" line="+526"/>
        <source>The import cannot be staged in &quot;%1&quot;.</source>
        <translation>无法在“%1”中暂存导入内容。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The backup file &quot;%1&quot; cannot be unpacked into &quot;%2&quot;: %3</source>
        <translation>无法将备份文件“%1”解压到“%2”：%3</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The check of the file &quot;%1&quot; was stopped; nothing was restored.</source>
        <translation>文件“%1”的检查已停止，未恢复任何内容。</translation>
    </message>
    <message>
        <location filename="../ClientPlatform/Backup/SettingsFileImport.cpp" line="-11"/>
        <source>The settings file &quot;%1&quot; is not valid.</source>
        <translation>设置文件“%1”无效。</translation>
    </message>
    <message numerus="yes">
        <location line="+41"/>
        <source>%n unknown setting(s) were ignored: %1</source>
        <translation>
            <numerusform>已忽略 %n 个未知设置：%1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%n setting(s) were refused and keep their current value: %1</source>
        <translation>
            <numerusform>%n 个设置被拒绝，保留其当前值：%1</numerusform>
        </translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Passwords are not taken from settings files; this PC&apos;s own were kept.</source>
        <translation>不从设置文件中导入密码；已保留本机的密码。</translation>
    </message>
    <message numerus="yes">
        <location line="+76"/>
        <source>%n setting(s) that only this PC may set keep their current value: %1</source>
        <translation>
            <numerusform>%n 个仅限本机设置的项保留其当前值：%1</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../ClientPlatform/Backup/StagedImport.cpp" line="+67"/>
        <source>The backup file &quot;%1&quot; holds nothing to restore.</source>
        <translation>备份文件“%1”中没有可还原的内容。</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>The backup file &quot;%1&quot; holds no settings to restore.</source>
        <translation>备份文件“%1”不包含可恢复的设置。</translation>
    </message>
    <message>
        <location line="+98"/>
        <source>Another import is in progress; try again when it has finished.</source>
        <translation>另一个导入正在进行；请在其完成后重试。</translation>
    </message>
</context>
<context>
    <name>QRestorePreviewDlg</name>
    <message>
        <location filename="../SystemConfig/CompUI/QRestorePreviewDlg.ui" line="+40"/>
        <source>File:</source>
        <translation>文件：</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Holds:</source>
        <translation>类型：</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Made:</source>
        <translation>创建时间：</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Client version:</source>
        <translation>客户端版本：</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Contents:</source>
        <translation>内容：</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Settings that change (now → in the file):</source>
        <translation>将更改的设置（当前 → 文件中）：</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Managed by an administrator, left as they are:</source>
        <translation>由管理员管理，保持不变：</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Settings only</source>
        <translation>仅设置</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Everything</source>
        <translation>全部</translation>
    </message>
    <message>
        <location line="+28"/>
        <location filename="../SystemConfig/CompUI/QRestorePreviewDlg.cpp" line="+32"/>
        <source>Restore</source>
        <translation>恢复</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../SystemConfig/CompUI/QRestorePreviewDlg.cpp" line="+5"/>
        <source>No setting changes.</source>
        <translation>没有设置更改。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The file holds no settings.</source>
        <translation>该文件不包含设置。</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Settings file</source>
        <translation>设置文件</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Data backup</source>
        <translation>数据备份</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Platform configuration backup</source>
        <translation>平台配置备份</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+1"/>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n file(s), %1</source>
        <translation>
            <numerusform>%n 个文件，%1</numerusform>
        </translation>
    </message>
    <message>
        <location line="+17"/>
        <source>%1: changed</source>
        <translation>%1：已更改</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1: %2 → %3</source>
        <translation>%1：%2 → %3</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+6"/>
        <location line="+3"/>
        <source>(empty)</source>
        <translation>（空）</translation>
    </message>
</context>
<context>
    <name>QSettingsChangesView</name>
    <message>
        <location filename="../SystemConfig/QSettingsChangesView.ui" line="+14"/>
        <location line="+16"/>
        <source>Pending changes</source>
        <translation>待应用的更改</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>Apply saves these settings:</source>
        <translation>点击“应用”将保存以下设置：</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>QSettingsHistoryDlg</name>
    <message>
        <location filename="../SystemConfig/CompUI/QSettingsHistoryDlg.ui" line="+49"/>
        <source>Earlier versions of the settings, the newest first.</source>
        <translation>设置的早期版本，最新的在前。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Kept versions of the settings</source>
        <translation>保留的设置版本</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Source</source>
        <translation>来源</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Settings that differed</source>
        <translation>不同的设置</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>No earlier version of the settings has been kept yet.</source>
        <translation>尚未保留任何早期版本的设置。</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>Revert to This Version</source>
        <translation>回退到此版本</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <location filename="../SystemConfig/CompUI/QSettingsHistoryDlg.cpp" line="+65"/>
        <source>Settings History</source>
        <translation>设置历史</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Damaged</source>
        <translation>已损坏</translation>
    </message>
    <message>
        <location line="-63"/>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Restore</source>
        <translation>恢复</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Policy</source>
        <translation>策略</translation>
    </message>
    <message>
        <location line="+123"/>
        <location line="+7"/>
        <location line="+12"/>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>The settings of this version are the settings now; nothing changes.</source>
        <translation>此版本的设置与当前设置相同，没有需要更改的内容。</translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>and %n more.</source>
        <translation>
            <numerusform>以及另外 %n 项。</numerusform>
        </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Revert to the settings kept at %1? These settings change:</source>
        <translation>回退到 %1 保留的设置吗？以下设置将更改：</translation>
    </message>
</context>
<context>
    <name>QSystem</name>
    <message>
        <location filename="../ClientPlatform/Common/SecretSettings.cpp" line="+95"/>
        <source>No credential store is available. The mail passwords are kept in the settings file.</source>
        <translation>没有可用的凭据存储，邮件密码将保存在设置文件中。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>No credential store is available. The backup password is not kept, so encrypted automatic backups cannot run after the client is restarted.</source>
        <translation>没有可用的凭据存储。备份密码不会被保存，因此客户端重启后无法执行加密的自动备份。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The stored mail password could not be read; it is kept unchanged.</source>
        <translation>无法读取已保存的邮件密码，该密码保持不变。</translation>
    </message>
    <message>
        <location filename="../ClientPlatform/Common/QSystem.cpp" line="+120"/>
        <source>The settings file &quot;%1&quot; was damaged or missing; the last good copy was loaded.</source>
        <translation>设置文件“%1”已损坏或丢失；已加载上一个完好的副本。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The settings file &quot;%1&quot; could not be read; defaults are used.</source>
        <translation>无法读取设置文件“%1”；将使用默认值。</translation>
    </message>
</context>
<context>
    <name>QSystemAttendance</name>
    <message>
        <location filename="../SystemConfig/CompUI/QSystemAttendance.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Timing extraction</source>
        <translation>定时提取</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Timing extraction Access</source>
        <translation>定时提取门禁数据</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Timing extraction time</source>
        <translation>定时提取时间</translation>
    </message>
    <message>
        <location line="+115"/>
        <location line="+3"/>
        <source>Add extraction time</source>
        <translation>添加提取时间</translation>
    </message>
    <message>
        <location line="+51"/>
        <location line="+3"/>
        <location line="+41"/>
        <location line="+3"/>
        <location line="+41"/>
        <location line="+3"/>
        <location line="+41"/>
        <location line="+3"/>
        <source>Delete extraction time</source>
        <translation>删除提取时间</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Picture</source>
        <translation>图片</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Auto extraction</source>
        <translation>自动提取</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+3"/>
        <location line="+93"/>
        <location line="+3"/>
        <location line="+77"/>
        <location line="+3"/>
        <source>Show explanation</source>
        <translation>查看说明</translation>
    </message>
    <message>
        <location line="-133"/>
        <source>Auto extraction Explain</source>
        <translation>开启后，客户端会自动从设备提取考勤记录。</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Circulation clear</source>
        <translation>循环覆盖</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>circulate Clear Write Explain</source>
        <translation>磁盘剩余空间低于所选比例时，自动删除最早的图片和录像。</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Data Clear</source>
        <translation>数据清理</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Data Clear Explain</source>
        <translation>超过保存时间的数据将被自动删除。</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Pic And Record Save Time</source>
        <translation>图片与录像保存时间</translation>
    </message>
    <message>
        <location line="+26"/>
        <location line="+33"/>
        <source>Days</source>
        <translation>天</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>Database Save Time</source>
        <translation>数据库保存时间</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>BodyTemper Count</source>
        <translation>体温统计</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Zero Clearing</source>
        <translation>清零</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Save Pic/Video Mode</source>
        <translation>图片/录像保存方式</translation>
    </message>
    <message>
        <location line="+26"/>
        <location line="+7"/>
        <source>Effective after reboot</source>
        <translation>重启后生效</translation>
    </message>
    <message>
        <location filename="../SystemConfig/CompUI/QSystemAttendance.cpp" line="+59"/>
        <location line="+93"/>
        <location line="+57"/>
        <source>Please select</source>
        <translation>请选择</translation>
    </message>
    <message>
        <location line="-126"/>
        <source>Over Temper Record</source>
        <translation>仅保存超温记录</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Over Temper Record No Mask Record</source>
        <translation>保存超温及未戴口罩记录</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>All Temper Records</source>
        <translation>保存全部测温记录</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1%</source>
        <translation>1%</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>5%</source>
        <translation>5%</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>10%</source>
        <translation>10%</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Every day</source>
        <translation>每天</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Every week</source>
        <translation>每周</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>SUN</source>
        <translation>周日</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>MON</source>
        <translation>周一</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>TUE</source>
        <translation>周二</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>WED</source>
        <translation>周三</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>THU</source>
        <translation>周四</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>FRI</source>
        <translation>周五</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>SAT</source>
        <translation>周六</translation>
    </message>
    <message>
        <location line="+95"/>
        <source>Time range of data storage should be within 1-365 days. Please re-inter.</source>
        <translation>数据保存时间应在 1-365 天之间，请重新输入。</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>The number of time reaches max.</source>
        <translation>时间数量已达上限。</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Time repeat,please select again!</source>
        <translation>时间重复，请重新选择！</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Extract time not empty!</source>
        <translation>提取时间不能为空！</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Data save time should be within %1.</source>
        <translation>数据保存时间应在 %1 之间。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Pic save time should be within %1.</source>
        <translation>图片保存时间应在 %1 之间。</translation>
    </message>
</context>
<context>
    <name>QSystemAttendenceCfg</name>
    <message>
        <location filename="../SystemConfig/CompUI/QSystemAttendenceCfg.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Attendance Summary SMTP Setting</source>
        <translation>考勤汇总邮件设置</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Send attendance summary regularly</source>
        <translation>定期发送考勤汇总</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Period setting</source>
        <translation>统计周期</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>The past month</source>
        <translation>上个月</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The current month</source>
        <translation>本月</translation>
    </message>
    <message>
        <location line="+22"/>
        <location line="+208"/>
        <source>Time setting</source>
        <translation>发送时间</translation>
    </message>
    <message>
        <location line="-152"/>
        <location line="+3"/>
        <source>Add a second send time</source>
        <translation>添加第二个发送时间</translation>
    </message>
    <message>
        <location line="+205"/>
        <location line="+3"/>
        <source>Delete the second send time</source>
        <translation>删除第二个发送时间</translation>
    </message>
    <message>
        <location filename="../SystemConfig/CompUI/QSystemAttendenceCfg.cpp" line="+248"/>
        <source>Daily Total</source>
        <translation>每日汇总</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Monthly Summary</source>
        <translation>每月汇总</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Every day</source>
        <translation>每天</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Every week</source>
        <translation>每周</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Every month</source>
        <translation>每月</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>select time</source>
        <translation>选择时间</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>select weekday</source>
        <translation>选择星期</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>SUN</source>
        <translation>周日</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>MON</source>
        <translation>周一</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>TUE</source>
        <translation>周二</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>WED</source>
        <translation>周三</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>THU</source>
        <translation>周四</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>FRI</source>
        <translation>周五</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>SAT</source>
        <translation>周六</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>select date</source>
        <translation>选择日期</translation>
    </message>
    <message>
        <location line="+121"/>
        <source>The number of time reaches max.</source>
        <translation>时间数量已达上限。</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Time repeat,please select again!</source>
        <translation>时间重复，请重新选择！</translation>
    </message>
</context>
<context>
    <name>QSystemBasicSettings</name>
    <message>
        <location filename="../SystemConfig/CompUI/QSystemBasicSettings.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Auto Check Time</source>
        <translation>自动校时</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Everyday</source>
        <translation>每天</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>or</source>
        <translation>或</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Check Time</source>
        <translation>立即校时</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Auto Start</source>
        <translation>开机自启动</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <location line="+22"/>
        <location line="+107"/>
        <location line="+168"/>
        <location line="+39"/>
        <source>Active after Restart</source>
        <translation>重启后生效</translation>
    </message>
    <message>
        <location line="-292"/>
        <source>Language Package</source>
        <translation>语言包</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Import Language Package</source>
        <translation>导入语言包</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Jounal Saved Time</source>
        <translation>日志保存时间</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Days</source>
        <translation>天</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Data Format</source>
        <translation>日期格式</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Time Format</source>
        <translation>时间格式</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Network Ability</source>
        <translation>网络性能</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Voice</source>
        <translation>语音</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Skin</source>
        <translation>皮肤</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>User experience plan</source>
        <translation>用户体验计划</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Join</source>
        <translation>加入</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+3"/>
        <source>About the user experience plan</source>
        <translation>了解用户体验计划</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Minimum Behaviour</source>
        <translation>最小化时</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Show Floating Window</source>
        <translation>显示悬浮窗</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Maximum Behaviour</source>
        <translation>最大化时</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Full Screen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Maximum Window</source>
        <translation>最大化窗口</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Initial Page</source>
        <translation>启动页面</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Close Remind</source>
        <translation>关闭主窗口时</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Don&apos;t Remind</source>
        <translation>不再提醒</translation>
    </message>
    <message>
        <location filename="../SystemConfig/CompUI/QSystemBasicSettings.cpp" line="+117"/>
        <source>yyyy/MM/dd</source>
        <translation>yyyy/MM/dd</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>MM/dd/yyyy</source>
        <translation>MM/dd/yyyy</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>dd/MM/yyyy</source>
        <translation>dd/MM/yyyy</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>24 Hour Standard</source>
        <translation>24 小时制</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>12 Hour Standard</source>
        <translation>12 小时制</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low</source>
        <translation>低</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Medium</source>
        <translation>中</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gray White</source>
        <translation>灰白</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Dusty Blue</source>
        <translation>雾蓝</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>DEFAULTPAGE</source>
        <translation>默认页面</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Resume Last Page</source>
        <translation>恢复上次页面</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Minimize to the system tray area</source>
        <translation>最小化到系统托盘</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Exit the program</source>
        <translation>退出程序</translation>
    </message>
    <message>
        <location line="+158"/>
        <location line="+11"/>
        <location line="+48"/>
        <location line="+40"/>
        <location line="+23"/>
        <location line="+11"/>
        <location line="+15"/>
        <location line="+4"/>
        <location line="+19"/>
        <location line="+21"/>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="-191"/>
        <source>The language file &quot;%1&quot; could not be written.</source>
        <translation>无法写入语言文件“%1”。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Journal save time should be within %1.</source>
        <translation>日志保存时间应在 %1 之间。</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>The operation will change the device time as the PC time. Are you sure to continue?</source>
        <translation>此操作会将设备时间修改为电脑时间，确定继续吗？</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>The clock of these devices could not be set to the PC time: %1</source>
        <translation>以下设备的时间未能校准为电脑时间：%1</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Import need to restart software. Are you sure to go on?</source>
        <translation>导入后需要重启软件，确定继续吗？</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Select File</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Backup file (*.dedata)</source>
        <translation>语言包文件 (*.dedata)</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Language Mismatch!</source>
        <translation>语言不匹配！</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The language has existed. Are you sure to go on?</source>
        <translation>该语言已存在，确定继续吗？</translation>
    </message>
    <message>
        <location line="-20"/>
        <location line="+39"/>
        <source>Import Failed!</source>
        <translation>导入失败！</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Import Success!</source>
        <translation>导入成功！</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The client&apos;s language data cannot be switched.</source>
        <translation>无法切换客户端的语言数据。</translation>
    </message>
</context>
<context>
    <name>QSystemConfigDlg</name>
    <message>
        <location filename="../SystemConfig/QSystemConfigDlg.cpp" line="+199"/>
        <source>Basic Setting</source>
        <translation>基本设置</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Monitor Setting</source>
        <translation>监控设置</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Event</source>
        <translation>事件</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>File Path</source>
        <translation>文件路径</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Data Management</source>
        <translation>数据管理</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Attendence Setting</source>
        <translation>考勤设置</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Restore and Backup</source>
        <translation>恢复与备份</translation>
    </message>
    <message>
        <location line="+415"/>
        <location line="+113"/>
        <location line="+234"/>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="-347"/>
        <source>Quit without saving?</source>
        <translation>不保存就退出吗？</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>System config could not be saved.</source>
        <translation>系统配置保存失败。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>System config is saved successfully.</source>
        <translation>系统配置保存成功。</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Do you need to restart switch languages and skin immediately?</source>
        <translation>是否立即重启以切换语言和皮肤？</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Do you need to restart switch languages immediately?</source>
        <translation>是否立即重启以切换语言？</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Do you need to restart switch skin immediately?</source>
        <translation>是否立即重启以切换皮肤？</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Get main widget failed!</source>
        <translation>获取主窗口失败！</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Configuration not saved.</source>
        <translation>配置尚未保存。</translation>
    </message>
    <message numerus="yes">
        <location line="+59"/>
        <source>Changes (%n)</source>
        <translation>
            <numerusform>更改 (%n)</numerusform>
        </translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Changed</source>
        <translation>已更改</translation>
    </message>
    <message>
        <location line="+100"/>
        <source>Show the default value of every setting on every page? Passwords are kept, and nothing is saved until Apply.</source>
        <translation>是否在所有页面显示每项设置的默认值？密码保持不变，点击“应用”前不会保存任何内容。</translation>
    </message>
</context>
<context>
    <name>QSystemConfigPiece</name>
    <message>
        <location filename="../SystemConfig/QSystemConfigPiece.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Header</source>
        <translation>标题</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Restore Defaults</source>
        <translation>恢复默认值</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Shows the default value of every setting in this section; passwords are kept. Nothing is saved until Apply.</source>
        <translation>显示本部分每项设置的默认值；密码保持不变。点击“应用”前不会保存。</translation>
    </message>
    <message>
        <location filename="../SystemConfig/QSystemConfigPiece.cpp" line="+108"/>
        <source>Restore Defaults: %1</source>
        <translation>恢复默认值：%1</translation>
    </message>
</context>
<context>
    <name>QSystemConfigSearch</name>
    <message>
        <location filename="../SystemConfig/QSystemConfigSearch.cpp" line="+42"/>
        <source>clock, synchronise, device time, NTP</source>
        <translation>时钟，同步，设备时间，NTP</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>start-up, log in, boot, launch</source>
        <translation>启动，登录，开机，运行</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>translation, locale, Chinese, English</source>
        <translation>翻译，区域，中文，英文</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>journal, log, retention, keep</source>
        <translation>日志，记录，保留，保存</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>date, calendar, day, month, year</source>
        <translation>日期，日历，日，月，年</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>clock, 12 hours, 24 hours, AM, PM</source>
        <translation>时钟，12小时，24小时，上午，下午</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>bandwidth, network, speed</source>
        <translation>带宽，网络，速度</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>theme, colour, appearance, dark, light</source>
        <translation>主题，颜色，外观，深色，浅色</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>privacy, statistics, usage data</source>
        <translation>隐私，统计，使用数据</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>minimise, floating window</source>
        <translation>最小化，悬浮窗</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>maximise, full screen, window</source>
        <translation>最大化，全屏，窗口</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>start page, home page</source>
        <translation>起始页，主页</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>exit, quit, tray, close</source>
        <translation>退出，关闭，托盘</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>main stream, sub stream, quality, resolution, live view</source>
        <translation>主码流，辅码流，画质，分辨率，预览</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>playback, replay, rewind</source>
        <translation>回放，重放，倒退</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>recording length, clip, video</source>
        <translation>录像时长，片段，视频</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>decoder, hardware, GPU, CPU</source>
        <translation>解码器，硬件，GPU，CPU</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>live view, restore, last session</source>
        <translation>预览，恢复，上次会话</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>video wall, TV wall, monitor</source>
        <translation>视频墙，电视墙，监视器</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>alarm sound, audio, repeat</source>
        <translation>报警声音，音频，重复</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>alarm sound, audio, one sound</source>
        <translation>报警声音，音频，统一声音</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>e-mail, email, alarm mail, notification</source>
        <translation>电子邮件，邮件，报警邮件，通知</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>mail server, host, e-mail</source>
        <translation>邮件服务器，主机，电子邮件</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>TLS, SSL, encryption, security</source>
        <translation>TLS，SSL，加密，安全</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>snapshot, screenshot, picture folder, storage</source>
        <translation>抓图，截图，图片文件夹，存储</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>recording folder, video, footage, storage, disk</source>
        <translation>录像文件夹，视频，录像，存储，磁盘</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>attendance, schedule, records</source>
        <translation>考勤，计划，记录</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>overwrite, disk full, storage, delete</source>
        <translation>覆盖，磁盘满，存储，删除</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>retention, delete old data, keep</source>
        <translation>保留期，删除旧数据，保留</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>attendance mail, report, e-mail</source>
        <translation>考勤邮件，报表，电子邮件</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>backup, schedule, copy, save</source>
        <translation>备份，计划，复制，保存</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>backup folder, destination</source>
        <translation>备份文件夹，目标位置</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>platform backup, recorder, schedule</source>
        <translation>平台备份，录像机，计划</translation>
    </message>
    <message>
        <location line="+553"/>
        <source>No setting matches &quot;%1&quot;.</source>
        <translation>没有与“%1”匹配的设置。</translation>
    </message>
</context>
<context>
    <name>QSystemConfigView</name>
    <message>
        <location filename="../SystemConfig/QSystemConfigView.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>Find a setting</source>
        <translation>查找设置</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <location line="+109"/>
        <source>Settings History</source>
        <translation>设置历史</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Restore All Defaults</source>
        <translation>全部恢复默认值</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Shows the default value of every setting on every page; passwords are kept. Nothing is saved until Apply.</source>
        <translation>显示所有页面每项设置的默认值；密码保持不变。点击“应用”前不会保存。</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Lists the settings that Apply will save</source>
        <translation>列出点击“应用”后将保存的设置</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>QSystemEventCfg</name>
    <message>
        <location filename="../SystemConfig/CompUI/QSystemEventCfg.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Loop</source>
        <translation>循环播放</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Global Wav</source>
        <translation>全局报警声音</translation>
    </message>
    <message>
        <location line="+138"/>
        <source>Wav File Path</source>
        <translation>声音文件路径</translation>
    </message>
    <message>
        <location line="+43"/>
        <location line="+3"/>
        <source>Play sound</source>
        <translation>播放声音</translation>
    </message>
    <message>
        <location filename="../SystemConfig/CompUI/QSystemEventCfg.cpp" line="+116"/>
        <source>Channel Event</source>
        <translation>通道事件</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>External Event</source>
        <translation>外部事件</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Device Event</source>
        <translation>设备事件</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Wav Files</source>
        <translation>声音文件</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select A Wav File</source>
        <translation>选择声音文件</translation>
    </message>
</context>
<context>
    <name>QSystemFileEditor</name>
    <message>
        <location filename="../SystemConfig/CompUI/QSystemFileEditor.ui" line="+26"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>QSystemFilepathCfg</name>
    <message>
        <location filename="../SystemConfig/CompUI/QSystemFilepathCfg.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Event Pic Path</source>
        <translation>事件图片路径</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Record Path</source>
        <translation>录像路径</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>FacePic Path</source>
        <translation>人脸图片路径</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>HumanPic Path</source>
        <translation>人体图片路径</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>FaceGather Path</source>
        <translation>人脸采集路径</translation>
    </message>
    <message>
        <location filename="../SystemConfig/CompUI/QSystemFilepathCfg.cpp" line="+47"/>
        <source>Open Directory</source>
        <translation>选择文件夹</translation>
    </message>
    <message>
        <location line="+109"/>
        <location line="+16"/>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="-16"/>
        <source>Path can&apos;t include &apos;,please choice again!</source>
        <translation>路径中不能包含英文单引号（&apos;），请重新选择！</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Path &quot;%1&quot; Not enough free storage space please change the path</source>
        <translation>路径“%1”的可用空间不足，请更换路径</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Path &quot;%1&quot; may be not valid for non-admin windows users. Are you sure to accept it?</source>
        <translation>路径“%1”对非管理员 Windows 用户可能无效，确定使用该路径吗？</translation>
    </message>
</context>
<context>
    <name>QSystemMailBlock</name>
    <message>
        <location filename="../SystemConfig/CompUI/QSystemMailBlock.ui" line="+24"/>
        <source>SMTP</source>
        <translation>邮件报警</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>SMTP Server</source>
        <translation>SMTP 服务器</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>User Name</source>
        <translation>用户名</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Sender</source>
        <translation>发件人</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Reciver</source>
        <translation>收件人</translation>
    </message>
    <message>
        <location line="+29"/>
        <location line="+3"/>
        <source>Add receiver</source>
        <translation>添加收件人</translation>
    </message>
    <message>
        <location line="+41"/>
        <location line="+3"/>
        <location line="+44"/>
        <location line="+3"/>
        <location line="+44"/>
        <location line="+3"/>
        <location line="+44"/>
        <location line="+3"/>
        <source>Delete receiver</source>
        <translation>删除收件人</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Encrypt Style</source>
        <translation>加密方式</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Send Interval time</source>
        <translation>发送间隔</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>Email Test</source>
        <translation>邮件测试</translation>
    </message>
    <message>
        <location filename="../SystemConfig/CompUI/QSystemMailBlock.cpp" line="+56"/>
        <source>None</source>
        <translation>不加密</translation>
    </message>
    <message>
        <location line="+100"/>
        <source>The number of receivers reaches max.</source>
        <translation>收件人数量已达上限。</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Receiver repeat,please enter again!</source>
        <translation>收件人重复，请重新输入！</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Server name can not be empty!</source>
        <translation>服务器地址不能为空！</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Server name shall only contain numbers, letters, &apos;.&apos;, &apos;_&apos; and &apos;-&apos;.</source>
        <translation>服务器地址只能包含数字、字母、“.”、“_”和“-”。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Server name is too long, at most 64 bytes are allowed!</source>
        <translation>服务器地址过长，最多允许 64 字节！</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>User name can not be empty!</source>
        <translation>用户名不能为空！</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>User name is too long, at most 64 bytes are allowed!</source>
        <translation>用户名过长，最多允许 64 字节！</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Please input password!</source>
        <translation>请输入密码！</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Password is too long, at most 32 bytes are allowed!</source>
        <translation>密码过长，最多允许 32 字节！</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Sender address can not be empty!</source>
        <translation>发件人地址不能为空！</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Sender address shall only contain numbers, letters, &apos;.&apos;, &apos;_&apos;,&apos;-&apos;and&apos;@&apos;.</source>
        <translation>发件人地址只能包含数字、字母、“.”、“_”、“-”和“@”。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sender address is too long, at most 64 bytes are allowed!</source>
        <translation>发件人地址过长，最多允许 64 字节！</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Please specify at least one receiver.</source>
        <translation>请至少填写一个收件人。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Receiver address shall only contain numbers, letters, &apos;.&apos;, &apos;_&apos;,&apos;-&apos;and&apos;@&apos;.</source>
        <translation>收件人地址只能包含数字、字母、“.”、“_”、“-”和“@”。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Receiver address cannot be empty!</source>
        <translation>收件人地址不能为空！</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>The receivers do not all fit into the mail settings; left out: %1</source>
        <translation>邮件设置中容纳不下所有收件人，未保存的有：%1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Failed to set email info!</source>
        <translation>设置邮件信息失败！</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Failed to set email server ip and port!</source>
        <translation>设置邮件服务器地址和端口失败！</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Failed to set email user and password!</source>
        <translation>设置邮件用户名和密码失败！</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Failed to set email sender address!</source>
        <translation>设置发件人地址失败！</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Failed to set email receiver address!</source>
        <translation>设置收件人地址失败！</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Failed to set email SSL encryption!</source>
        <translation>设置邮件 SSL 加密失败！</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Failed to set email TLS encryption!</source>
        <translation>设置邮件 TLS 加密失败！</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+24"/>
        <source>Failed to test email!</source>
        <translation>邮件测试失败！</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>Email test successful!</source>
        <translation>邮件测试成功！</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Failed to connect!</source>
        <translation>连接失败！</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Invalid UserName!</source>
        <translation>用户名无效！</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Invalid Password!</source>
        <translation>密码无效！</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Unauthorized!</source>
        <translation>认证失败！</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Make socket error!</source>
        <translation>创建网络连接失败！</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Max sync sender!</source>
        <translation>同时发送的邮件已达上限！</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>The send interval will work after the end of the current interrupt or restart of client!</source>
        <translation>新的发送间隔将在当前间隔结束或客户端重启后生效！</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>The send interval can not less than 10s!</source>
        <translation>发送间隔不能小于 10 秒！</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The send interval can not more than 3600s!</source>
        <translation>发送间隔不能大于 3600 秒！</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Mail is not encrypted, whether to continue to save?</source>
        <translation>邮件未加密，是否继续保存？</translation>
    </message>
</context>
<context>
    <name>QSystemPolicyLocks</name>
    <message>
        <location filename="../SystemConfig/QSystemPolicyLocks.cpp" line="+146"/>
        <source>This setting is managed by your administrator.</source>
        <translation>此设置由管理员管理。</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Some settings are managed by your organisation.</source>
        <translation>部分设置由您的组织管理。</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+15"/>
        <source>Managed settings</source>
        <translation>受管理的设置</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Setting</source>
        <translation>设置项</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Value</source>
        <translation>值</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Source</source>
        <translation>来源</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Refused because</source>
        <translation>拒绝原因</translation>
    </message>
</context>
<context>
    <name>QSystemPreviewAndRecordCfg</name>
    <message>
        <location filename="../SystemConfig/CompUI/QSystemPreviewAndRecordCfg.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Default Stream Type</source>
        <translation>默认码流类型</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Instantly Replay Time</source>
        <translation>即时回放时长</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Local Record Time</source>
        <translation>本地录像时长</translation>
    </message>
    <message>
        <location line="+43"/>
        <location filename="../SystemConfig/CompUI/QSystemPreviewAndRecordCfg.cpp" line="-3"/>
        <source>Minutes</source>
        <translation>分钟</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Default Device Tree</source>
        <translation>默认设备树</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Active after Restart</source>
        <translation>重启后生效</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Decode Type</source>
        <translation>解码方式</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>TVWall Mode</source>
        <translation>电视墙模式</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Cover</source>
        <translation>覆盖</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Tour Turning</source>
        <translation>轮巡</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>TVWall Default main stream</source>
        <translation>电视墙默认主码流</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Resume Last Preview</source>
        <translation>恢复上次预览</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Show IVS Rule</source>
        <translation>显示智能规则</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Save Device Tree Selection</source>
        <translation>记住设备树选择</translation>
    </message>
    <message>
        <location filename="../SystemConfig/CompUI/QSystemPreviewAndRecordCfg.cpp" line="-49"/>
        <source>1-9999 Minutes</source>
        <translation>1-9999 分钟</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Device Tree(By Device)</source>
        <translation>设备树（按设备）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Region Tree(By Channel)</source>
        <translation>区域树（按通道）</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Auto Stream Type</source>
        <translation>自动码流</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Soft Decode</source>
        <translation>软解码</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Hardware Decode</source>
        <translation>硬解码</translation>
    </message>
</context>
<context>
    <name>QSystemRestoreBackup</name>
    <message>
        <location filename="../SystemConfig/CompUI/QSystemRestoreBackup.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Backup path</source>
        <translation>备份路径</translation>
    </message>
    <message>
        <location line="+38"/>
        <location line="+247"/>
        <source>Manual backup</source>
        <translation>手动备份</translation>
    </message>
    <message>
        <location line="-237"/>
        <location line="+247"/>
        <source>Encrypt backups with a password</source>
        <translation>使用密码加密备份</translation>
    </message>
    <message>
        <location line="-240"/>
        <location line="+247"/>
        <source>Automatic backup password</source>
        <translation>自动备份密码</translation>
    </message>
    <message>
        <location line="-221"/>
        <location line="+247"/>
        <source>A lost password cannot be recovered: an encrypted backup cannot be restored without it.</source>
        <translation>密码丢失后无法找回：没有密码将无法恢复加密的备份。</translation>
    </message>
    <message>
        <location line="-237"/>
        <location line="+247"/>
        <source>Auto Backup</source>
        <translation>自动备份</translation>
    </message>
    <message>
        <location line="-167"/>
        <location line="+247"/>
        <source>Auto backup time</source>
        <translation>自动备份时间</translation>
    </message>
    <message>
        <location line="-234"/>
        <location line="+247"/>
        <source>HH:mm:ss</source>
        <translation>HH:mm:ss</translation>
    </message>
    <message>
        <location line="-210"/>
        <location line="+247"/>
        <source>Restore</source>
        <translation>恢复</translation>
    </message>
    <message>
        <location line="-221"/>
        <source>Platform config backup path</source>
        <translation>平台配置备份路径</translation>
    </message>
    <message>
        <location filename="../SystemConfig/CompUI/QSystemRestoreBackup.cpp" line="+112"/>
        <source>Every day</source>
        <translation>每天</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Every week</source>
        <translation>每周</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Every month</source>
        <translation>每月</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>SUN</source>
        <translation>周日</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>MON</source>
        <translation>周一</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>TUE</source>
        <translation>周二</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>WED</source>
        <translation>周三</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>THU</source>
        <translation>周四</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>FRI</source>
        <translation>周五</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>SAT</source>
        <translation>周六</translation>
    </message>
    <message>
        <location line="+147"/>
        <location line="+47"/>
        <location line="+186"/>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="-232"/>
        <source>Enter the password of the encrypted automatic backups.</source>
        <translation>请输入加密自动备份的密码。</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Path &quot;%1&quot; Not enough free storage space please change the path</source>
        <translation>路径“%1”的可用空间不足，请更换路径</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Path &quot;%1&quot; may be not valid for non-admin windows users. Are you sure to accept it?</source>
        <translation>路径“%1”对非管理员 Windows 用户可能无效，确定使用该路径吗？</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Please wait for the last export.</source>
        <translation>请等待上一次导出完成。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+127"/>
        <source>Backup file (*.dedata)</source>
        <translation>备份文件 (*.dedata)</translation>
    </message>
    <message>
        <location line="-118"/>
        <location line="+47"/>
        <source>Save device info failed.</source>
        <translation>保存设备信息失败。</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Backing up...</source>
        <translation>正在备份……</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The backup was cancelled; no file was written.</source>
        <translation>备份已取消，未写入任何文件。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Nothing was backed up: the folders of this backup hold no files.</source>
        <translation>未进行备份：此备份的文件夹中没有文件。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Data backup succeeded.</source>
        <translation>数据备份成功。</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Data backup failed.</source>
        <translation>数据备份失败。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Select File</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Setting file (*.sde)</source>
        <translation>设置文件 (*.sde)</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Import need to restart software. Are you sure to go on?</source>
        <translation>导入后需要重启软件，确定继续吗？</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Get main widget failed!</source>
        <translation>获取主窗口失败！</translation>
    </message>
</context>
<context>
    <name>SettingsAudit</name>
    <message>
        <location filename="../ClientPlatform/Common/SettingsAudit.cpp" line="+177"/>
        <source>The settings audit log &quot;%1&quot; cannot be written. The settings were applied; this and later changes may be missing from the log.</source>
        <translation>无法写入设置审计日志“%1”。设置已应用；本次及之后的更改可能不会记入日志。</translation>
    </message>
</context>
<context>
    <name>SettingsChangeList</name>
    <message>
        <location filename="../SystemConfig/SettingsChangeList.cpp" line="+267"/>
        <source>%1 · %2: changed</source>
        <translation>%1 · %2：已更改</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>(empty)</source>
        <translation>（空）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 · %2: %3 → %4</source>
        <translation>%1 · %2：%3 → %4</translation>
    </message>
</context>
<context>
    <name>SettingsDeclarations</name>
    <message>
        <location filename="../ClientPlatform/Common/SettingsFields.cpp" line="+207"/>
        <source>Set the devices&apos; clocks to the PC time once a day</source>
        <translation>每天一次将设备时钟设为电脑时间</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Time of day of the device-time check (hh:mm:ss)</source>
        <translation>设备校时的时刻（hh:mm:ss）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Start the client when the operator logs in</source>
        <translation>操作员登录时启动客户端</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Language of the client (2: Chinese)</source>
        <translation>客户端语言（2：中文）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Language the client was installed in</source>
        <translation>客户端安装时的语言</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Days the client keeps its journal</source>
        <translation>客户端日志保留天数</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Date format, as the list shows it</source>
        <translation>日期格式（与列表中显示的一致）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Time format: 0 for 24 hours, 1 for 12 hours</source>
        <translation>时间格式：0 为 24 小时制，1 为 12 小时制</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Network capacity: 0 low, 4 medium, 5 high</source>
        <translation>网络能力：0 低，4 中，5 高</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Skin of the client</source>
        <translation>客户端皮肤</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Joined the user experience plan (above 0)</source>
        <translation>已加入用户体验计划（大于 0）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Show the floating window</source>
        <translation>显示悬浮窗</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Maximise to: 0 full screen, 1 maximised window</source>
        <translation>最大化方式：0 全屏，1 最大化窗口</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Page at start: 0 the default page, 4 the last page</source>
        <translation>启动时的页面：0 默认页面，4 上次的页面</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Closing the main window: 0 to the tray, 1 exits</source>
        <translation>关闭主窗口：0 最小化到托盘，1 退出</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Close without asking (0 or 1)</source>
        <translation>关闭时不再询问（0 或 1）</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Archiver that unpacks language packages, found on the search path</source>
        <translation>解压语言包的压缩程序（在搜索路径中查找）</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Password of language packages</source>
        <translation>语言包密码</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Largest unpacked size of a language package</source>
        <translation>语言包解压后的最大大小</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Stream opened by live view</source>
        <translation>实时预览打开的码流</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Length of an instant replay</source>
        <translation>即时回放的时长</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Length of a local recording</source>
        <translation>本地录像的时长</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Kind of device tree shown</source>
        <translation>显示的设备树类型</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Decoding used by live view</source>
        <translation>实时预览使用的解码方式</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Resume the last live view at start</source>
        <translation>启动时恢复上次的实时预览</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Show the video-analysis rules in live view</source>
        <translation>在实时预览中显示智能分析规则</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Keep the device tree&apos;s selection</source>
        <translation>保留设备树的选择</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Video wall mode: tiled or tour</source>
        <translation>电视墙模式：平铺或轮巡</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stream the video wall opens</source>
        <translation>电视墙打开的码流</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Extract attendance records on a schedule</source>
        <translation>按计划提取考勤记录</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Extract access-control records on a schedule</source>
        <translation>按计划提取门禁记录</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Extract the pictures with the records</source>
        <translation>随记录一起提取图片</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Extraction every day (0) or every week (1)</source>
        <translation>每天（0）或每周（1）提取</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Weekday of a weekly extraction (0 Sunday)</source>
        <translation>每周提取的星期（0 为星期日）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Times of day of the extraction (hh:mm, up to 5)</source>
        <translation>每天提取的时刻（hh:mm，最多 5 个）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Extract automatically</source>
        <translation>自动提取</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Clear the oldest data when the disk is full</source>
        <translation>磁盘已满时清除最早的数据</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Share of the data cleared, in percent</source>
        <translation>清除数据的比例（百分比）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Clear data older than the days below</source>
        <translation>清除超过下列天数的数据</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Days pictures are kept</source>
        <translation>图片保留天数</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Days database records are kept</source>
        <translation>数据库记录保留天数</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Temperature records reported</source>
        <translation>上报的测温记录</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Reset the temperature count (1)</source>
        <translation>重置测温计数（1）</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Send attendance summaries by mail</source>
        <translation>通过邮件发送考勤汇总</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Mail server of the attendance summaries</source>
        <translation>考勤汇总的邮件服务器</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+121"/>
        <source>Port of that mail server</source>
        <translation>该邮件服务器的端口</translation>
    </message>
    <message>
        <location line="-119"/>
        <location line="+121"/>
        <source>Login at that mail server</source>
        <translation>该邮件服务器的登录名</translation>
    </message>
    <message>
        <location line="-119"/>
        <location line="+121"/>
        <source>Password at that mail server</source>
        <translation>该邮件服务器的密码</translation>
    </message>
    <message>
        <location line="-119"/>
        <source>Sender address of the summaries</source>
        <translation>汇总邮件的发件人地址</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Receivers of the summaries (up to 5)</source>
        <translation>汇总邮件的收件人（最多 5 个）</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+121"/>
        <source>Encryption of the mail connection</source>
        <translation>邮件连接的加密方式</translation>
    </message>
    <message>
        <location line="-119"/>
        <source>Send attendance summaries</source>
        <translation>发送考勤汇总</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Months a summary covers</source>
        <translation>一份汇总涵盖的月数</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kind of the first summary</source>
        <translation>第一份汇总的类型</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kind of the second summary</source>
        <translation>第二份汇总的类型</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>First summary every day, week or month</source>
        <translation>第一份汇总按天、周或月发送</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Second summary every day, week or month</source>
        <translation>第二份汇总按天、周或月发送</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Time of the first daily summary</source>
        <translation>第一份每日汇总的时间</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Time of the second daily summary</source>
        <translation>第二份每日汇总的时间</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Weekday of the first weekly summary (0: none)</source>
        <translation>第一份每周汇总的星期（0：无）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Weekday of the second weekly summary (0: none)</source>
        <translation>第二份每周汇总的星期（0：无）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Time of the first weekly summary</source>
        <translation>第一份每周汇总的时间</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Time of the second weekly summary</source>
        <translation>第二份每周汇总的时间</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Day of the first monthly summary</source>
        <translation>第一份每月汇总的日期</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Day of the second monthly summary</source>
        <translation>第二份每月汇总的日期</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Time of the first monthly summary</source>
        <translation>第一份每月汇总的时间</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Time of the second monthly summary</source>
        <translation>第二份每月汇总的时间</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Back up the client&apos;s data on a schedule</source>
        <translation>按计划备份客户端数据</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Folder of the data backups</source>
        <translation>数据备份的文件夹</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Data backup every day, week or month</source>
        <translation>数据备份按天、周或月进行</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Weekday of a weekly data backup</source>
        <translation>每周数据备份的星期</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Day of a monthly data backup (1-31)</source>
        <translation>每月数据备份的日期（1-31）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Time of day of the data backup (hh:mm:ss)</source>
        <translation>数据备份的时刻（hh:mm:ss）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Back up the platform configuration on a schedule</source>
        <translation>按计划备份平台配置</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Folder of the platform configuration backups</source>
        <translation>平台配置备份的文件夹</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Platform backup every day, week or month</source>
        <translation>平台备份按天、周或月进行</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Weekday of a weekly platform backup</source>
        <translation>每周平台备份的星期</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Day of a monthly platform backup (1-31)</source>
        <translation>每月平台备份的日期（1-31）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Time of day of the platform backup (hh:mm:ss)</source>
        <translation>平台备份的时刻（hh:mm:ss）</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Encrypt the data backups with a password</source>
        <translation>使用密码加密数据备份</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Password of the automatic data backups</source>
        <translation>自动数据备份的密码</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Encrypt the platform configuration backups with a password</source>
        <translation>使用密码加密平台配置备份</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Password of the automatic platform backups</source>
        <translation>自动平台备份的密码</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Largest unpacked size of a backup a restore accepts</source>
        <translation>恢复时接受的备份解压后最大大小</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Port of the local recorder when the device list has none</source>
        <translation>设备列表中没有时本地录像机的端口</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Login of the local recorder</source>
        <translation>本地录像机的登录名</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Password of the local recorder</source>
        <translation>本地录像机的密码</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Folder of snapshots</source>
        <translation>抓图文件夹</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Folder of recordings</source>
        <translation>录像文件夹</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Folder of face pictures</source>
        <translation>人脸图片文件夹</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Folder of human-trait pictures</source>
        <translation>人体属性图片文件夹</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Folder of gathered faces</source>
        <translation>人脸采集文件夹</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Repeat alarm sounds</source>
        <translation>循环播放报警声音</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>One sound for every alarm</source>
        <translation>所有报警使用同一声音</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>That sound</source>
        <translation>该声音</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The sound of each alarm kind, one entry per kind</source>
        <translation>每种报警的声音，每种一项</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Send alarms by mail</source>
        <translation>通过邮件发送报警</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Mail server of the alarm mail</source>
        <translation>报警邮件的邮件服务器</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Sender address of the alarm mail</source>
        <translation>报警邮件的发件人地址</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Receivers of the alarm mail (up to 5)</source>
        <translation>报警邮件的收件人（最多 5 个）</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Least time between two alarm mails</source>
        <translation>两封报警邮件之间的最短间隔</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>An extra CA certificate (PEM) for the mail server</source>
        <translation>邮件服务器的附加 CA 证书（PEM）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Verify the mail server&apos;s certificate</source>
        <translation>验证邮件服务器的证书</translation>
    </message>
    <message>
        <location filename="../tools/SettingsTemplates/PolicyTemplates.cpp" line="+167"/>
        <source>Enabled turns it on, Disabled turns it off.</source>
        <translation>“已启用”即打开，“已禁用”即关闭。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Default: %1.</source>
        <translation>默认值：%1。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Takes effect at the next start of the client.</source>
        <translation>在客户端下次启动时生效。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Recommended: the client starts with this value and the operator may change it.</source>
        <translation>推荐：客户端以此值开始，操作员可以更改。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Managed: the operator cannot change this value.</source>
        <translation>强制：操作员无法更改此值。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Settings file %1, key %2.</source>
        <translation>设置文件 %1，键 %2。</translation>
    </message>
    <message>
        <location line="+105"/>
        <source>Settings of the Harrier-Desk client set by the administrator.</source>
        <translation>由管理员设定的 Harrier-Desk 客户端设置。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Harrier-Desk %1 and later</source>
        <translation>Harrier-Desk %1 及更高版本</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Harrier-Desk, recommended (the operator may change them)</source>
        <translation>Harrier-Desk 推荐设置（操作员可以更改）</translation>
    </message>
    <message>
        <location filename="../tools/SettingsTemplates/SettingsCatalog.cpp" line="+64"/>
        <source>Settings files only</source>
        <translation>仅在设置文件中</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>One of: %1.</source>
        <translation>可选值：%1。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>From %1 to %2.</source>
        <translation>%1 至 %2。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>From %1 to %2 days.</source>
        <translation>%1 至 %2 天。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>From %1 to %2 minutes.</source>
        <translation>%1 至 %2 分钟。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>From %1 to %2 seconds.</source>
        <translation>%1 至 %2 秒。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>From %1 to %2 MiB.</source>
        <translation>%1 至 %2 MiB。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>A list of exactly %1 entries.</source>
        <translation>正好 %1 项的列表。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A list of up to %1 entries.</source>
        <translation>最多 %1 项的列表。</translation>
    </message>
</context>
<context>
    <name>SettingsFileCommands</name>
    <message>
        <location filename="../ClientShell/SettingsFileCommands.cpp" line="+31"/>
        <source>Cannot write the settings file &quot;%1&quot;.</source>
        <translation>无法写入设置文件“%1”。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Settings exported to &quot;%1&quot;.</source>
        <translation>设置已导出到“%1”。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Only settings files (*.sde) can be imported this way.</source>
        <translation>只能以此方式导入设置文件（*.sde）。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Settings imported from &quot;%1&quot;.</source>
        <translation>已从“%1”导入设置。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The settings file &quot;%1&quot; was refused.</source>
        <translation>设置文件“%1”被拒绝。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The settings could not be put in place, and not all of the previous settings could be put back: the configuration may be mixed. The next start tries again to put them back.</source>
        <translation>无法应用这些设置，且未能恢复全部原有设置：配置可能新旧混杂。下次启动时将再次尝试恢复。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The settings could not be put in place; the previous settings were kept.</source>
        <translation>无法应用设置，已保留原有设置。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The restore could not be completed, and not all of the previous configuration could be put back: the configuration may be mixed. The next start tries again to put it back.</source>
        <translation>恢复未能完成，且未能恢复全部原有配置：配置可能新旧混杂。下次启动时将再次尝试恢复。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Another import is in progress; the staged restore is put in place at the next start.</source>
        <translation>另一个导入正在进行；待恢复的内容将在下次启动时应用。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The restore could not be completed; the previous configuration was kept.</source>
        <translation>恢复未能完成，已保留原有配置。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>SettingsHistory</name>
    <message>
        <location filename="../ClientPlatform/Common/SettingsHistory.cpp" line="+121"/>
        <source>The settings were applied, but their earlier version could not be kept in the settings history (%1).</source>
        <translation>设置已应用，但其先前版本无法保存到设置历史中（%1）。</translation>
    </message>
    <message>
        <location line="+146"/>
        <source>The settings version &quot;%1&quot; is damaged and cannot be used.</source>
        <translation>设置版本“%1”已损坏，无法使用。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The settings version &quot;%1&quot; was kept by a newer version of the client and cannot be used by this one.</source>
        <translation>设置版本“%1”由更新版本的客户端保存，此版本无法使用。</translation>
    </message>
</context>
<context>
    <name>SettingsPolicy</name>
    <message>
        <location filename="../ClientPlatform/Common/PolicySource_linux.cpp" line="+45"/>
        <location filename="../ClientPlatform/Common/PolicySource_win.cpp" line="+130"/>
        <source>missing</source>
        <translation>不存在</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+38"/>
        <location filename="../ClientPlatform/Common/PolicySource_win.cpp" line="-75"/>
        <location line="+43"/>
        <source>cannot be read</source>
        <translation>无法读取</translation>
    </message>
    <message>
        <location line="-33"/>
        <source>is a link</source>
        <translation>是链接</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>not a folder</source>
        <translation>不是文件夹</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+27"/>
        <source>not a regular file</source>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <location line="-25"/>
        <source>not owned by root</source>
        <translation>所有者不是 root</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>writable by others than its owner</source>
        <translation>除所有者外他人可写</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+18"/>
        <location filename="../ClientPlatform/Common/PolicySource_win.cpp" line="-51"/>
        <location line="+49"/>
        <source>larger than %1 KiB</source>
        <translation>大于 %1 KiB</translation>
    </message>
    <message>
        <location line="+99"/>
        <location filename="../ClientPlatform/Common/PolicySource_win.cpp" line="+47"/>
        <source>holds neither managed/ nor recommended/ nor policy files</source>
        <translation>既没有 managed/ 和 recommended/，也没有策略文件</translation>
    </message>
    <message>
        <location filename="../ClientPlatform/Common/SettingsPolicy.cpp" line="+25"/>
        <source>wrong type: true or false expected</source>
        <translation>类型错误：应为 true 或 false</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>wrong type: a whole number expected</source>
        <translation>类型错误：应为整数</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>wrong type: a text expected</source>
        <translation>类型错误：应为文本</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>wrong type: a list of texts expected</source>
        <translation>类型错误：应为文本列表</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>out of range: %1 to %2</source>
        <translation>超出范围：%1 到 %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>not one of: %1</source>
        <translation>不是以下值之一：%1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>value not accepted by the setting</source>
        <translation>该设置不接受此值</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>unknown setting</source>
        <translation>未知设置</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>a password is never set by a policy</source>
        <translation>策略不能设置密码</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>names a program of this PC, which only this PC may set</source>
        <translation>指定的是本机程序，只能由本机设置</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>not a folder below the client&apos;s home</source>
        <translation>不是客户端主目录下的文件夹</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>damaged JSON at byte %1: %2</source>
        <translation>JSON 已损坏（第 %1 字节）：%2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>not a JSON object of settings</source>
        <translation>不是设置的 JSON 对象</translation>
    </message>
    <message numerus="yes">
        <location line="+80"/>
        <source>%n setting(s) are managed by your administrator and were not changed: %1</source>
        <translation>
            <numerusform>%n 项设置由管理员管理，未被更改：%1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UICommonMdl::LxLineEditWithDirButton</name>
    <message>
        <location filename="../ClientPlatform/GUI/LxLineEditWithDirButton.cpp" line="+36"/>
        <location line="+2"/>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
</context>
</TS>
