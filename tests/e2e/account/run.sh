#!/usr/bin/env bash
# Plays the sign-in scripts against the local development account service.
#   run.sh GAME DEV_ACCOUNT_SERVICE WORK_DIR
# Each service runs on a free port (read from its port file) with a fixed text-message code and
# is stopped by its process id; shots, dumps and logs land in WORK_DIR.
set -euo pipefail

GAME=$1
SERVICE=$2
WORK=$3
HERE=$(cd "$(dirname "$0")" && pwd)
APPID=E2EAPP01
SECRET=0123456789abcdef0123456789abcdef
CODE=246810

rm -rf "$WORK"
mkdir -p "$WORK"
PIDS=()
stop_all() {
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap stop_all EXIT

# start_service NAME [SCRIPT.json]: starts a service; sets PORT and PID.
start_service() {
    local name=$1 scripted=${2:-}
    local portFile="$WORK/$name.port"
    local args=(--appid "$APPID" --appsecret "$SECRET" --port 0 --port-file "$portFile" --fixed-code "$CODE")
    [[ -n "$scripted" ]] && args+=(--script "$scripted")
    "$SERVICE" "${args[@]}" 2>"$WORK/$name.log" &
    PID=$!
    PIDS+=("$PID")
    for _ in $(seq 100); do
        [[ -s "$portFile" ]] && break
        kill -0 "$PID" 2>/dev/null || { echo "service $name did not start:"; cat "$WORK/$name.log"; exit 1; }
        sleep 0.1
    done
    PORT=$(cat "$portFile")
    [[ "$PORT" =~ ^[0-9]+$ ]] || { echo "service $name wrote no port"; exit 1; }
}

stop_service() {
    kill "$1"
    wait "$1" 2>/dev/null || true
}

# write_settings DATA_DIR PORT: the game's account settings for that service, mode 0600.
write_settings() {
    mkdir -p "$1"
    local conf="$1/account.conf"
    (umask 077 && cat >"$conf" <<CONF
URL_SERVER=http://127.0.0.1:$2
APPID=$APPID
APPSECRET=$SECRET
PRIVACY_POLICY_URL=http://127.0.0.1:$2/yszc
USER_AGREEMENT_URL=http://127.0.0.1:$2/yhxy
CONF
    )
    chmod 600 "$conf"
}

# play NAME DATA_DIR: plays NAME.txt headless.
play() {
    echo "== $1"
    (cd "$WORK" && env -u CARDGAME_ACCOUNT_SETTINGS "$GAME" --headless --seed 1 --data-dir "$2" \
        --script "$HERE/$1.txt") || { echo "script $1 failed"; exit 1; }
}

# no_dialog_in DUMP: every sign-in dialog of the dump is hidden.
no_dialog_in() {
    for name in privacyPop loginPop identityPop refusePanel; do
        if grep -A1 "\"name\": \"$name\"" "$WORK/$1" | grep -q '"active": true'; then
            echo "$1: $name is shown"
            exit 1
        fi
    done
}

# A new player, then the same player's next start, against one service.
start_service first
write_settings "$WORK/player1" "$PORT"
play signin_first_start "$WORK/player1"
play signin_stored_token "$WORK/player1"
no_dialog_in signin_stored_token.json
stop_service "$PID"

# The stored token refused by a scripted service.
cat >"$WORK/refusal.json" <<'JSON'
[{"path": "/api/usersys/tokenLogin", "status": 200, "body": {"code": 1101, "msg": "登录已失效，请重新登录"}}]
JSON
start_service refused "$WORK/refusal.json"
write_settings "$WORK/player1" "$PORT"
play signin_refused_token "$WORK/player1"
stop_service "$PID"

# Play refused for the signed-in player: the waiting dialog, the refusal panel, its quit button.
cat >"$WORK/playRefused.json" <<'JSON'
[{"path": "/api/usersys/tokenLogin", "status": 200, "delay_ms": 1500,
  "body": {"code": 0, "msg": "登录成功", "data": {"openid": "o1", "uid": "1", "token": "tok-e2e", "status": 0,
           "refuse_code": 3, "refuse_msg": "未成年人今日游戏时间已用完", "surplus_play_time": 0}}}]
JSON
start_service playRefused "$WORK/playRefused.json"
write_settings "$WORK/player1" "$PORT"
play signin_play_refused "$WORK/player1"
stop_service "$PID"

# A verification the service finishes later.
start_service pending
write_settings "$WORK/player2" "$PORT"
play signin_identity_pending "$WORK/player2"
stop_service "$PID"
echo "all sign-in scripts passed"
