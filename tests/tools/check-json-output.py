#!/usr/bin/python3
"""Checks the tools' --json output with Python's own JSON parser: dextrel-logger info and
status on the simulated logger, dextrel-export --list and --stats on a workspace downloaded
from it. Every figure of the text output must be in the JSON object, as a number where it is
one.
usage: check-json-output.py DEXTREL_LOGGER DEXTREL_EXPORT SIMULATED_LOGGER_LIBRARY"""
import json
import os
import re
import subprocess
import sys
import tempfile

logger, export, simulation = sys.argv[1:4]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def run(program, *arguments, environment=None):
    result = subprocess.run([program, *arguments], capture_output=True, text=True,
                            env=environment, timeout=60)
    if result.returncode != 0:
        sys.exit(f"{program} {' '.join(arguments)} exited with {result.returncode}: "
                 f"{result.stderr}")
    return result.stdout


def parsed(text, what):
    try:
        value = json.loads(text)
    except json.JSONDecodeError as error:
        sys.exit(f"{what} is not JSON: {error}\n{text}")
    check(text.count("\n") == 1 and text.endswith("\n"), f"{what} is not one line")
    return value


def numbers(line):
    return [float(n) for n in re.findall(r"-?\d+(?:\.\d+)?", line)]


def text_line(text, start):
    for line in text.splitlines():
        if line.strip().startswith(start):
            return line
    sys.exit(f"no line '{start}' in:\n{text}")


def same(a, b, what):
    check(isinstance(b, (int, float)) and not isinstance(b, bool), f"{what}: {b!r} is no number")
    check(abs(float(a) - float(b)) < 1e-9, f"{what}: text {a}, JSON {b}")


with tempfile.TemporaryDirectory() as home:
    environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/config",
                       XDG_STATE_HOME=home + "/state", LD_PRELOAD=simulation,
                       DEXTREL_SIM_CLOCK="2011-12-25 09:05:07", DEXTREL_SIM_EVENTS="3",
                       DEXTREL_SIM_SERIAL="4711")

    # ---- dextrel-logger info
    text = run(logger, "info", environment=environment)
    info = parsed(run(logger, "info", "--json", environment=environment), "info --json")
    header, status = info["header"], info["status"]
    check(info["usb_id"] == "04d8:fffd", "usb_id")
    same(int(text_line(text, "Firmware word:").split()[-1], 16), info["firmware_word"],
         "firmware word")
    same(numbers(text_line(text, "Settings header"))[0], header["size_bytes"], "header size")
    period = text_line(text, "Sample period:")
    same(numbers(period)[0], header["sample_period_ms"], "sample period")
    same(int(period.split("0x")[1].rstrip(")"), 16), header["sample_reload"], "sample reload")
    same(numbers(text_line(text, "Recorded events:"))[0], header["recorded_events"], "events")
    state = text_line(text, "State:")
    same(int(state.split("0x")[1].split()[0], 16), header["state"], "state")
    check(("automatic logging on" in state) == header["automatic_logging"], "automatic logging")
    for key, start in (("automatic_start", "Automatic start:"),
                       ("automatic_stop", "Automatic stop:")):
        line = text_line(text, start)
        flow, samples, seconds = numbers(line)
        same(flow, header[key]["flow"], key + " flow")
        same(samples, header[key]["samples"], key + " samples")
        same(seconds, header[key]["seconds"], key + " seconds")
        check(header[key]["flow_unit"] in line, key + " flow unit")
    zero, per_psi = numbers(text_line(text, "Pressure calibration:"))
    same(zero, header["pressure_calibration"]["zero_counts"], "pressure zero")
    same(per_psi, header["pressure_calibration"]["counts_per_psi"], "counts per psi")
    unit = text_line(text, "Pressure unit:")
    check(header["pressure_unit"] in unit, "pressure unit name")
    same(numbers(unit)[0], header["pressure_unit_code"], "pressure unit code")
    median, clamp, alternation, volume_range = numbers(text_line(text, "Median filter"))
    same(median, header["median_filter"], "median filter")
    same(clamp, header["flow_clamp"], "flow clamp")
    same(alternation, header["display_alternation"], "display alternation")
    same(volume_range, header["volume_range"], "volume range")
    same(numbers(text_line(text, "Serial number:"))[0], header["serial_number"], "serial")
    day, month, year = (int(n) for n in
                        text_line(text, "Manufacture date:").split()[-1].split("/"))
    date = header["manufacture_date"]
    check((date["day"], date["month"], date["year"]) == (day, month, year), "manufacture date")
    model, flow_code = numbers(text_line(text, "Model code:"))
    same(model, header["model_code"], "model code")
    same(flow_code, header["flow_unit_code"], "flow unit code")
    clock = info["clock"]
    shown = re.search(r"Clock: (\d+)/(\d+)/(\d+) (\d+):(\d+):(\d+) \(weekday (\d+)\)", text)
    day, month, year, hour, minute, second, weekday = (int(n) for n in shown.groups())
    check((clock["day"], clock["month"], clock["year"], clock["hour"], clock["minute"],
           clock["weekday"]) == (day, month, year, hour, minute, weekday),
          f"clock {clock} against {shown.group(0)}")
    check(abs(clock["second"] - second) <= 2, "clock seconds")  # two runs, a moment apart
    battery, gauge = numbers(text_line(text, "Battery:"))
    same(battery, status["battery"], "battery")
    same(gauge, status["battery_gauge"], "battery gauge")
    pointer = text_line(text, "Memory pointer:")
    same(int(pointer.split("0x")[1].split()[0], 16), status["memory_pointer"], "memory pointer")
    same(numbers(pointer.split("(")[1])[0], status["memory_used_percent"], "memory in use")
    reload_line = text_line(text, "Sample reload:")
    same(int(reload_line.split("0x")[1].split()[0], 16), status["sample_reload"], "reload")
    same(numbers(reload_line.split("(")[1])[0], status["sample_period_ms"], "status period")

    # ---- dextrel-logger status
    text = run(logger, "status", environment=environment)
    status = parsed(run(logger, "status", "--json", environment=environment), "status --json")
    reading, gauge, gauge_range = numbers(text_line(text, "Battery:"))
    same(reading, status["battery"]["reading"], "status battery")
    same(gauge, status["battery"]["gauge"], "status battery gauge")
    same(gauge_range, status["battery"]["gauge_range"], "battery gauge range")
    check(status["battery"]["level"] in text_line(text, "Battery:"), "battery level")
    memory = text_line(text, "Memory:")
    same(int(memory.split("0x")[1].split(",")[0], 16), status["memory"]["pointer"], "pointer")
    percent, gauge, gauge_range = numbers(memory.split(",")[1])
    same(percent, status["memory"]["in_use_percent"], "memory percent")
    same(gauge, status["memory"]["gauge"], "memory gauge")
    same(gauge_range, status["memory"]["gauge_range"], "memory gauge range")
    recording = text_line(text, "Recording time:")
    check(recording == "Recording time: " + status["recording_time"]["text"], "recording time")
    hours_minutes = re.search(r"(\d\d):(\d\d)Memorie", recording)
    seconds = status["recording_time"]["seconds"]
    check(isinstance(seconds, int) and seconds // 60 % 60 == int(hours_minutes.group(2)),
          "recording time in seconds")

    # ---- dextrel-export on a downloaded workspace
    workspace = os.path.join(home, "downloaded.vrx")
    run(logger, "download", "-o", workspace, environment=environment)
    plain = dict(environment)
    del plain["LD_PRELOAD"]
    rows = run(export, workspace, "--list", environment=plain).splitlines()[1:]
    listing = parsed(run(export, workspace, "--list", "--json", environment=plain),
                     "--list --json")["recordings"]
    check(len(rows) == len(listing) == 3, "three recordings listed")
    for row, item in zip(rows, listing):
        title, date, time, duration, volume, samples = row.split("\t")
        check((item["title"], item["date"], item["time"], item["duration"]) ==
              (title, date, time, duration), f"list texts of {title}")
        same(float(volume), item["volume"], "list volume")
        same(int(samples), item["samples"], "list samples")

    text = run(export, workspace, "--stats", environment=plain)
    stats = parsed(run(export, workspace, "--stats", "--json", environment=plain),
                   "--stats --json")["recordings"]
    blocks = text.strip("\n").split("\n\n")
    check(len(blocks) == len(stats) == 3, "three recordings in the statistics")
    for block, item in zip(blocks, stats):
        check(block.splitlines()[0] == item["title"], "statistics title")
        start = text_line(block, "Start:").split(": ", 1)[1]
        check(re.sub(r"(\d+)/(\d+)/(\d+) (.*)", r"\3-\2-\1T\4", start) == item["start"],
              f"start {start} against {item['start']}")
        same(numbers(text_line(block, "Duration:").split("(")[1])[0], item["duration_s"],
             "duration")
        same(numbers(text_line(block, "Samples:"))[0], item["samples"], "samples")
        volume = text_line(block, "Volume:")
        same(numbers(volume)[0], round(item["volume"]["total"], 2), "volume")
        check(volume.endswith(" " + item["volume"]["unit"]), "volume unit")
        for key, start in (("flow", "Flow ("), ("pressure", "Pressure (")):
            line = text_line(block, start)
            check(f"({item[key]['unit']})" in line, key + " unit")
            for value, name in zip(numbers(line.split("):")[1]), ("minimum", "mean", "maximum")):
                same(value, item[key][name], f"{key} {name}")
        longest = text_line(block, "Longest flow")
        if item["longest_flow"]["samples"] == 0:
            check(longest.endswith("none"), "no flow")
        else:
            seconds, samples = numbers(longest.split("(")[1])[:2]
            same(seconds, item["longest_flow"]["duration_s"], "longest flow seconds")
            same(samples, item["longest_flow"]["samples"], "longest flow samples")

if failures:
    sys.exit(f"{len(failures)} figures differ")
print("info, status, --list and --stats: the JSON figures match the text")
