/*
 * Runs one monitor cycle: refresh the hub one sensor class at a time, push each fresh reading to
 * its bar, label or gauge, then hand the ten truncated readings to the display devices. A bar
 * always shows the truncated value. A label shows either the not-measured text or formatted text.
 * The caller's run flag is checked before each refresh and before the device write.
 */
#include "pages/monitor_cycle.h"

#include "device/truncate.h"
#include "hardware/sensor_hub.h"
#include "pages/reading_text.h"

namespace {

using namespace cpuidsdk;

// Truncates toward zero, so 57.8 becomes 57; bars, gauges and the device all get this value.
std::int32_t Whole(const SensorTriple& reading)
{
    return TruncateToInt32(reading.value);
}

// The bar and label of one reading shown as a rounded number with a unit.
void ShowRounded(const CSensorHub& hub, const SensorTriple& reading, std::wstring_view unit, IReadingBar* bar,
                 IReadingLabel* label)
{
    // The bar still gets the truncated value when the reading is not measured; only the label
    // shows the not-measured text.
    const std::wstring text =
        hub.NotMeasured(reading) ? std::wstring(kNotMeasuredText) : FormatRoundedReadingText(reading.value, unit);
    if (bar)
        bar->ShowValue(Whole(reading));
    if (label)
        label->SetText(text);
}

void ShowLoad(const CSensorHub& hub, const SensorTriple& reading, IReadingBar* bar, IReadingLabel* label)
{
    // Bar and label share one truncated value, so a load of 57.8 shows 57 on both.
    const std::int32_t load = Whole(reading);
    if (bar)
        bar->ShowValue(load);
    if (label)
        label->SetText(hub.NotMeasured(reading) ? std::wstring(kNotMeasuredText) : FormatLoadText(load));
}

void ShowTemperature(const CSensorHub& hub, const SensorTriple& reading, std::int32_t selector, std::uint8_t unit,
                     ITemperatureGauge* gauge)
{
    if (!gauge)
        return;
    // Selector 0 is the CPU's gauge and 1 the GPU's, as RunMonitorCycle passes them.
    if (hub.NotMeasured(reading))
        gauge->ShowNotMeasured(selector);
    else
        gauge->SetValue(selector, Whole(reading), unit);
}

} // namespace

DisplayReadings TruncatedReadings(const CSensorHub& hub)
{
    DisplayReadings r;
    r.cpuClock = Whole(hub.m_cpuClock);
    r.cpuTemp = Whole(hub.m_cpuTemp);
    r.mainboardFan = Whole(hub.m_mainboardFan);
    r.cpuPower = Whole(hub.m_cpuPower);
    r.cpuLoad = Whole(hub.m_cpuLoad);
    r.gpuClock = Whole(hub.m_gpuClock);
    r.gpuTemp = Whole(hub.m_gpuTemp);
    r.gpuFan = Whole(hub.m_gpuFan);
    r.gpuPower = Whole(hub.m_gpuPower);
    r.gpuLoad = Whole(hub.m_gpuLoad);
    return r;
}

bool RunMonitorCycle(const MonitorCycleInputs& inputs, const MonitorControls& c, IDisplayDevices& devices)
{
    CSensorHub* hub = inputs.hub;
    // The flag is read afresh at each check, so a flag cleared during a slow refresh is seen at
    // the next step.
    const auto stopped = [&inputs] { return inputs.run && inputs.run->load() == 0; };
    if (!hub || stopped())
        return false;

    hub->RefreshReadings(Load);
    ShowLoad(*hub, hub->m_cpuLoad, c.bars[0], c.labels[0]);
    ShowLoad(*hub, hub->m_gpuLoad, c.bars[4], c.labels[4]);

    if (stopped())
        return false;
    hub->RefreshReadings(Clock);
    ShowRounded(*hub, hub->m_cpuClock, kClockUnit, c.bars[1], c.labels[1]);
    ShowRounded(*hub, hub->m_gpuClock, kClockUnit, c.bars[5], c.labels[5]);

    if (stopped())
        return false;
    hub->RefreshReadings(FanSpeed);
    ShowRounded(*hub, hub->m_mainboardFan, kFanUnit, c.bars[2], c.labels[2]);
    ShowRounded(*hub, hub->m_gpuFan, kFanUnit, c.bars[6], c.labels[6]);

    if (stopped())
        return false;
    hub->RefreshReadings(Power);
    ShowRounded(*hub, hub->m_cpuPower, kPowerUnit, c.bars[3], c.labels[3]);
    ShowRounded(*hub, hub->m_gpuPower, kPowerUnit, c.bars[7], c.labels[7]);

    if (stopped())
        return false;
    hub->RefreshReadings(Temperature);
    ShowTemperature(*hub, hub->m_cpuTemp, 0, inputs.tempUnit, c.gauges[0]);
    ShowTemperature(*hub, hub->m_gpuTemp, 1, inputs.tempUnit, c.gauges[1]);

    // Taken after the temperature refresh, so all ten values come from this cycle's refreshes; the
    // flag is checked again after it, so a stopped worker hands nothing to the device.
    const DisplayReadings readings = TruncatedReadings(*hub);
    if (stopped())
        return false;
    // With a serial display ready, the readings are scheduled as a frame; otherwise they go out as
    // a HID report.
    if (inputs.serialReady)
        devices.ScheduleDisplayFrame(readings);
    else
        devices.SendHidReport(readings);
    return true;
}
